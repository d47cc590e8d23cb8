/*
 * Runs the built program as a separate process and judges it from outside, by exit code, printed
 * output and the files left in its data folder. Short runs go through a shell and are waited for
 * to the end. A run that must be signalled midway is started in the background and polled. Each
 * test has a temporary data folder of its own, deleted afterwards, so saves and logs do not pass
 * from one test to another.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/buildflags/BuildTimeConfig.h"
#include "platform/files/Files.h"

// POSIX leaves this declaration to the program; posix_spawn needs it to hand the test's own
// environment to the child.
extern char** environ;

namespace carom {
namespace {

namespace fs = std::filesystem;

// An exitCode of -1 means the command could not be started or did not end by a normal exit.
struct ProcessRun {
  int exitCode = -1;
  std::string output;
};

// `environment` goes before the program, as for env(1): "-u NAME" or "NAME=value" words.
ProcessRun runCarom(const std::string& arguments, const std::string& environment = "") {
  // The shell splits this line at spaces, so a path or value with a space would become two words.
  // Error output is joined to standard output, because the pipe carries only the latter.
  const std::string command = "env " + environment + " " + std::string(CAROM_BINARY) + " " + arguments + " 2>&1";
  ProcessRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  // pclose waits for the command, so it comes after the output has been read to its end. Its
  // result is a wait status, which has to be decoded before it is an exit code.
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A game running in the background, its output going to a file; waits poll with generous limits.
class RunningCarom {
 public:
  RunningCarom(const std::vector<std::string>& arguments, const fs::path& output) : output_(output) {
    std::vector<std::string> words{CAROM_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // argv holds pointers into words, so it is filled only once words is complete: a later
    // insertion could move the strings. The list must end with a null pointer.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Has to follow the opening of descriptor 1: error output becomes a copy of what 1 is at that
    // point, which is the file.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // posix_spawn returns an error number instead of setting errno. A pid_ of -1 marks the failure
    // for started() and for the destructor.
    if (posix_spawn(&pid_, CAROM_BINARY, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  // Leaves no child behind when a test fails midway. A process whose status was already collected
  // is skipped, as its number may belong to another process by then.
  ~RunningCarom() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  // Two copies would both try to kill and collect the same process.
  RunningCarom(const RunningCarom&) = delete;
  RunningCarom& operator=(const RunningCarom&) = delete;

  bool started() const { return pid_ > 0; }
  std::string output() const { return Files::readText(output_).value_or(""); }
  bool waitForOutput(const std::string& text, std::chrono::seconds limit = std::chrono::seconds(120)) {
    // Ends early when the process exits, so a crash does not use up the limit. The output is read
    // once more afterwards, since the text may have been written just before the exit.
    return waitUntil(limit, [&] { return contains(output(), text) || exited(); }) && contains(output(), text);
  }
  // Needs a started process: with pid_ at -1, kill would signal every process the user may signal.
  // Callers check started() first.
  void signal(int number) const { kill(pid_, number); }
  // The wait status once the process has ended within the limit.
  std::optional<int> waitForExit(std::chrono::seconds limit = std::chrono::seconds(120)) {
    waitUntil(limit, [&] { return exited(); });
    return status_;
  }

 private:
  template <class Done>
  static bool waitUntil(std::chrono::seconds limit, Done done) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tried before the clock, so it is tested at least once even with a limit of
    // zero. The steady clock is not moved by changes to the system time.
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }
  bool exited() {
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the process runs. An ended process can be collected
    // only once, so its status is kept and waitpid is not called again.
    if (!status_ && waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    return status_.has_value();
  }

  fs::path output_;
  pid_t pid_ = -1;
  std::optional<int> status_;
};

class CaromProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this has to be an array that can be
    // changed and not a pointer to a literal.
    char pattern[] = "/tmp/carom-process-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dataDir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dataDir_); }
  std::string dataDir() const { return "--data-dir " + dataDir_.string(); }
  fs::path dataDir_;
};

TEST_F(CaromProcess, HeadlessRunStartsTheStartUpSceneAndExitsCleanly) {
  const ProcessRun run = runCarom("--headless --frames 120 " + dataDir());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(contains(run.output, "[Startup] start-up scene running")) << run.output;
  EXPECT_TRUE(contains(run.output, "stopped after 120 frames")) << run.output;
  EXPECT_TRUE(fs::exists(dataDir_ / "carom.log"));
}

TEST_F(CaromProcess, WindowedRunOpensAWindowOnTheDummyDriver) {
  const ProcessRun run = runCarom("--frames 3 " + dataDir());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(contains(run.output, "no window")) << run.output;
  EXPECT_FALSE(contains(run.output, "no display")) << run.output;
}

TEST_F(CaromProcess, WithoutADisplayItSaysHowToRunHeadlessAndStopsUnlessFramesWereAsked) {
  // Both display variables are removed and SDL is held to x11, so it cannot fall back to a driver
  // that needs no display.
  const std::string noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11";
  const ProcessRun endless = runCarom(dataDir(), noDisplay);
  EXPECT_EQ(endless.exitCode, 1) << endless.output;
  EXPECT_TRUE(contains(endless.output, "carom: no display found. Run it without a window with --headless"))
      << endless.output;
  EXPECT_FALSE(fs::exists(dataDir_ / "carom.log")) << "no game was started";

  // The same surroundings with a frame count: the run has a definite end, so it goes on headless
  // and exits with 0 instead of 1.
  const ProcessRun counted = runCarom("--frames 30 " + dataDir(), noDisplay);
  EXPECT_EQ(counted.exitCode, 0) << counted.output;
  EXPECT_TRUE(contains(counted.output, "running headless")) << counted.output;
  EXPECT_TRUE(contains(counted.output, "stopped after 30 frames")) << counted.output;
}

TEST_F(CaromProcess, HelpVersionAndBadOptions) {
  const ProcessRun help = runCarom("--help " + dataDir());
  EXPECT_EQ(help.exitCode, 0);
  for (const char* part : {"--fixed-step", "core.dmp.2.0 .. core.dmp.2.4", "rec.dmp", "carom.previous.log",
                           "executable: "}) {
    EXPECT_TRUE(contains(help.output, part)) << part << "\n" << help.output;
  }
  EXPECT_TRUE(contains(help.output, dataDir_.string())) << help.output;

  const BuildTimeConfig& build = BuildTimeConfig::build();
  const ProcessRun version = runCarom("--version");
  EXPECT_EQ(version.exitCode, 0);
  // Compared whole, so a single extra line of output would fail the test.
  EXPECT_EQ(version.output, "carom " + build.argStringForFlag("-bundleversion") + " (build " +
                                build.argStringForFlag("-buildNumber") + ")\n");

  struct Bad {
    std::string arguments;
    std::string message;
  };
  const Bad bads[] = {
      {"--frames", "--frames needs a frame count"},
      // A double-dash option typed with one dash would otherwise become a flag and never stop.
      {"-frames 60 --headless", "unknown option -frames: did you mean --frames?"},
      {"-headless --frames 60", "unknown option -headless: did you mean --headless?"},
  };
  for (const Bad& bad : bads) {
    const ProcessRun run = runCarom(dataDir() + " " + bad.arguments);
    // Bad options end with 2, apart from the 1 that stands for a missing display.
    EXPECT_EQ(run.exitCode, 2) << bad.arguments;
    EXPECT_TRUE(contains(run.output, bad.message)) << run.output;
  }
}

TEST_F(CaromProcess, CommandLineFlagsReachTheConfigurationAndAreLoggedOnce) {
  // The flag's value runs over two words up to the next option, so it must arrive as "hello
  // there".
  const ProcessRun run = runCarom("--headless --frames 30 -greeting hello there " + dataDir());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::string line = "[BuildTimeFlagLoader] Configuration flags: ";
  ASSERT_TRUE(contains(run.output, line)) << run.output;
  // The first and the last place found are the same only if the line occurs once.
  EXPECT_EQ(run.output.find(line), run.output.rfind(line)) << run.output;
  EXPECT_TRUE(contains(run.output, "greeting = hello there")) << run.output;
  EXPECT_FALSE(contains(run.output, "Setting No Logging.")) << run.output;
}

TEST_F(CaromProcess, ClosingTheTerminalSavesTheLastStateLikeAKill) {
  // The output file lies in the data folder. The game object is destroyed at the end of the test
  // body, so the process is gone before TearDown deletes that folder.
  RunningCarom game({"--headless", "--fixed-step", "0.05", "--data-dir", dataDir_.string()}, dataDir_ / "out.txt");
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.waitForOutput("[Startup] GameFlowControllerDidBoot")) << game.output();
  const std::string recordBefore = Files::readText(dataDir_ / "rec.dmp").value_or("");
  game.signal(SIGHUP);
  const std::optional<int> status = game.waitForExit();
  ASSERT_TRUE(status.has_value()) << "still running after SIGHUP\n" << game.output();
  // A program that leaves SIGHUP to its default is ended by the signal; a normal exit shows that
  // it was handled and the game could stop in order.
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  EXPECT_TRUE(contains(game.output(), "[Game] stopped after")) << game.output();
  // The quit writes one more save: the record names a newer file than before the signal.
  const std::string recordAfter = Files::readText(dataDir_ / "rec.dmp").value_or("");
  EXPECT_FALSE(recordAfter.empty());
  EXPECT_NE(recordAfter, recordBefore);
}

TEST_F(CaromProcess, WhenEverySaveIsDamagedTheLogNamesTheFilesSetAside) {
  // Planted before the first run, so the program finds two saves and no good one. It must still
  // exit with 0 and name both files in its log.
  ASSERT_TRUE(Files::writeText(dataDir_ / "core.dmp.2.1", "damaged"));
  ASSERT_TRUE(Files::writeText(dataDir_ / "core.dmp.2.2", "damaged too"));
  const ProcessRun run = runCarom("--headless --frames 60 " + dataDir());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::string log = Files::readText(dataDir_ / "carom.log").value_or("");
  EXPECT_TRUE(contains(log, "warning: [PersistentStorage] Every save file was damaged, so a new game starts.")) << log;
  EXPECT_TRUE(contains(log, "core.dmp.2.1.corrupt")) << log;
  EXPECT_TRUE(contains(log, "core.dmp.2.2.corrupt")) << log;
}

}  // namespace
}  // namespace carom
