/*
 * Runs the whole game in separate child processes, each with its own data folder and clock time,
 * and compares the boards they print. Equal local dates must give equal boards, even when the UTC
 * dates differ, and the next date a different one.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "tests/support/ScratchFolder.h"

namespace carom {
namespace {

// One run of the whole game (tests/helpers/DailySeededRowsChild.cpp) on a device five hours behind
// UTC; its "key=value" lines.
std::map<std::string, std::string> boardOf(const std::filesystem::path& dataFolder, const char* utc) {
  // The TZ prefix applies to the child alone. The time contains a space, so it is quoted to arrive
  // as one argument.
  const std::string command = std::string("TZ=XST5 ") + CAROM_DAILY_SEEDED_ROWS_CHILD + " '" + dataFolder.string() +
                              "' '" + utc + "'";
  std::map<std::string, std::string> lines;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return lines;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) {
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    // The first equals sign splits the line, so a value may contain more of them; lines without
    // one are skipped.
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos) lines[line.substr(0, equals)] = line.substr(equals + 1);
  }
  lines["exit"] = std::to_string(WEXITSTATUS(pclose(pipe)));
  return lines;
}

TEST(DailySeededRowsTest, TwoGamesBuildOneBoardOnALocalDateAndAnotherOnTheNext) {
  ScratchFolder scratch;
  // 1 March on the device, morning and late evening (the second already 2 March in UTC).
  const auto first = boardOf(scratch.path() / "game-a", "2027-03-01 14:00:00");
  const auto second = boardOf(scratch.path() / "game-b", "2027-03-02 04:30:00");
  const auto nextDay = boardOf(scratch.path() / "game-c", "2027-03-02 14:00:00");
  for (const auto* run : {&first, &second, &nextDay}) {
    ASSERT_EQ(run->at("exit"), "0");
    EXPECT_EQ(run->at("map"), "dailyseeded");
    // Without a minimum size, two empty boards would pass as equal.
    EXPECT_GT(std::stoi(run->at("blocks")), 20);
  }
  EXPECT_EQ(first.at("board"), second.at("board"));
  EXPECT_EQ(first.at("blocks"), second.at("blocks"));
  EXPECT_NE(first.at("board"), nextDay.at("board"));
}

}  // namespace
}  // namespace carom
