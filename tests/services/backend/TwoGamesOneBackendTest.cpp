/*
 * Plays two separate games against one backend, all as real processes, and checks that each finds
 * its own login and save after the backend has been restarted. BackendProcess starts the service
 * and learns its port from the log; playOnce runs a game to its end and collects the results it
 * prints. The backend's data folder, its port and each game's folder are kept between the rounds,
 * since they are what ties the second round to the first.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/Files.h"
#include "tests/support/ScratchFolder.h"

extern char** environ;

namespace carom {
namespace {

// carom-backend as its own process on a free loopback port, its log in a file; killed when this goes.
class BackendProcess {
 public:
  BackendProcess(const std::filesystem::path& dataFolder, int port, const std::filesystem::path& log) : log_(log) {
    std::vector<std::string> words{CAROM_BACKEND_BINARY, "--data-dir", dataFolder.string(), "--port",
                                   std::to_string(port)};
    std::vector<char*> argv;
    // These pointers lead into the strings of words, which must stay unchanged until the spawn.
    // The list has to end with a null pointer.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2 is standard error, so port() can find the service's startup line in this file.
    // An earlier log of the same name is emptied.
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // After a failed start the id is -1, which makes port() and stop() return at once.
    if (posix_spawn(&pid_, CAROM_BACKEND_BINARY, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~BackendProcess() { stop(); }
  BackendProcess(const BackendProcess&) = delete;
  BackendProcess& operator=(const BackendProcess&) = delete;

  // The port it listens on, once it says so (0 when it does not within the limit).
  int port() const {
    const std::regex listening("listening on http://127\\.0\\.0\\.1:([0-9]+)");
    // A thousand waits of 10 ms give the service about ten seconds. The log is read afresh each
    // time because the line may not be written yet.
    for (int i = 0; i < 1000 && pid_ > 0; ++i) {
      std::smatch match;
      const std::string text = Files::readText(log_).value_or("");
      if (std::regex_search(text, match, listening)) return std::stoi(match[1]);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
  }
  // SIGTERM, then SIGKILL if it has not ended within ten seconds. True when it stopped cleanly.
  bool stop() {
    // Makes a second call harmless, as when the destructor follows an explicit stop. It also keeps
    // -1 away from kill, where it would address every process the user may signal.
    if (pid_ <= 0) return false;
    kill(pid_, SIGTERM);
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 1000 && !ended; ++i) {
      // With WNOHANG the call returns 0 while the child still runs and its id once it has ended
      // and been reaped.
      ended = waitpid(pid_, &status, WNOHANG) == pid_;
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!ended) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
    pid_ = -1;
    // A service that had to be killed, died from a signal or returned a non-zero code counts as
    // not cleanly stopped.
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  std::filesystem::path log_;
  pid_t pid_ = -1;
};

// One run of the whole game (tests/helpers/BackendGameChild.cpp); its "key=value" lines.
std::map<std::string, std::string> playOnce(const std::filesystem::path& dataFolder, int port, const char* mode,
                                            const char* probe) {
  // The command goes through a shell, hence the quotes around the folder.
  const std::string command = std::string(CAROM_BACKEND_GAME_CHILD) + " '" + dataFolder.string() +
                              "' http://127.0.0.1:" + std::to_string(port) + " " + mode + " " + probe;
  std::map<std::string, std::string> lines;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return lines;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) {
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    // Splits at the first equals sign, so a value may contain more of them. Lines without one are
    // ignored.
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos) lines[line.substr(0, equals)] = line.substr(equals + 1);
  }
  // Added after the output has been read, so the real exit code replaces any "exit" line the game
  // printed.
  lines["exit"] = std::to_string(WEXITSTATUS(pclose(pipe)));
  return lines;
}

TEST(TwoGamesOneBackendTest, EachGameLogsInUploadsItsSaveAndFindsItsOwnCopyAfterTheBackendRestarts) {
  ScratchFolder scratch;
  const std::filesystem::path backendData = scratch.path() / "backend";
  const std::filesystem::path gameA = scratch.path() / "game-a";
  const std::filesystem::path gameB = scratch.path() / "game-b";
  int port = 0;
  std::map<std::string, std::string> firstA, firstB;
  {
    // Port 0 lets the system choose a free one. The inner scope ends this process before the
    // second backend asks for the same port.
    BackendProcess backend(backendData, 0, scratch.path() / "backend-1.log");
    port = backend.port();
    ASSERT_GT(port, 0) << Files::readText(scratch.path() / "backend-1.log").value_or("");
    firstA = playOnce(gameA, port, "first", "probe-of-alpha");
    firstB = playOnce(gameB, port, "first", "probe-of-beta");
    EXPECT_TRUE(backend.stop()) << "SIGTERM ends the service cleanly";
  }
  for (const auto* run : {&firstA, &firstB}) {
    EXPECT_EQ((*run).at("exit"), "0");
    EXPECT_FALSE((*run).at("user").empty());
    EXPECT_EQ((*run).at("kind"), "10");
    EXPECT_EQ((*run).at("uploaded"), "ok");
  }
  EXPECT_NE(firstA.at("user"), firstB.at("user"));

  BackendProcess again(backendData, port, scratch.path() / "backend-2.log");
  ASSERT_EQ(again.port(), port);
  const auto secondA = playOnce(gameA, port, "again", "probe-of-alpha");
  const auto secondB = playOnce(gameB, port, "again", "probe-of-beta");
  // Game B looks for A's probe in its own cloud copy. The "yes" answers above show that a probe is
  // found when it is there, which gives this "no" its meaning.
  const auto crossed = playOnce(gameB, port, "again", "probe-of-alpha");
  EXPECT_EQ(secondA.at("user"), firstA.at("user"));
  EXPECT_EQ(secondB.at("user"), firstB.at("user"));
  EXPECT_EQ(secondA.at("cloud_has_probe"), "yes");
  EXPECT_EQ(secondB.at("cloud_has_probe"), "yes");
  EXPECT_EQ(secondA.at("same_game"), "yes");
  EXPECT_EQ(crossed.at("cloud_has_probe"), "no") << "one player's copy never reaches the other";
  const std::string backendLog = Files::readText(scratch.path() / "backend-1.log").value_or("");
  // The log must show the device login that succeeded, but no text of an authorization header.
  EXPECT_NE(backendLog.find("POST /auth/device 200"), std::string::npos);
  EXPECT_EQ(backendLog.find("Bearer"), std::string::npos);
}

}  // namespace
}  // namespace carom
