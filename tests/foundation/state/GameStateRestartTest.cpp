/*
 * Checks that game state survives the end of a process. A helper program runs twice over one fresh
 * folder, first to write and then to read, and what the second run prints is compared with literal
 * values. The runs share only that folder, so a match cannot come from memory left by the first.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

namespace carom {
namespace {

struct ChildRun {
  int exitCode = -1;
  std::map<std::string, std::string> values;
};

ChildRun runChild(const std::filesystem::path& dataFolder, const char* mode) {
  const std::string command = std::string(CAROM_GAME_STATE_RUN_CHILD) + " " + dataFolder.string() + " " + mode;
  ChildRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) {
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    // Splits at the first '=', so a value may contain more of them; a line without one is skipped,
    // and a repeated key keeps its last value.
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos) run.values[line.substr(0, equals)] = line.substr(equals + 1);
  }
  const int status = pclose(pipe);
  // A child ended by a signal gives -1, like a pipe that never opened, so 0 means a normal exit.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(GameStateRestart, AGameQuitAndStartedAgainKeepsEveryValueItStored) {
  char pattern[] = "/tmp/carom-restart-XXXXXX";
  // mkdtemp replaces the X's in place, so the pattern must be a writable array.
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path folder = pattern;

  const ChildRun first = runChild(folder, "write");
  ASSERT_EQ(first.exitCode, 0);
  const ChildRun second = runChild(folder, "read");
  ASSERT_EQ(second.exitCode, 0);

  ASSERT_EQ(first.values.count("cgid"), 1u);
  EXPECT_EQ(first.values.at("cgid").size(), 36u);
  EXPECT_EQ(second.values.at("cgid"), first.values.at("cgid"));
  const std::map<std::string, std::string> expected = {
      {"name", "Ada Lovelace"},
      {"lvlctr", "42"},
      {"vol", "0.75"},
      {"coins", "12345678901.5"},
      {"sound", "false"},
      {"tclkg", "2024/01/05 13:04:05"},
      {"lvlscr", "3,,True,2024-01-05 01:04:05 PM"},
      {"hsh", "b,2,a,one"},
      {"flg", std::to_string(INT32_MIN)},
      {"freeGifts", "unlocked"},
  };
  for (const auto& [key, value] : expected) {
    ASSERT_EQ(second.values.count(key), 1u) << key;
    EXPECT_EQ(second.values.at(key), value) << key;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace carom
