#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/Files.h"
#include "tests/support/ScratchFolder.h"

namespace carom {
namespace {

// Final score by level number, from the calculator's table.
std::map<int, double> finalScores(const std::string& table) {
  std::map<int, double> scores;
  std::istringstream lines(table);
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    const auto lastTab = line.rfind('\t');
    scores[std::stoi(line.substr(0, line.find('\t')))] = std::stod(line.substr(lastTab + 1));
  }
  return scores;
}

// The tool rates the shipped main-map levels into the data folder; the table committed beside the
// content must be the one it writes today.
TEST(LevelDifficultyToolTest, TheToolRewritesTheCommittedTable) {
  ScratchFolder data;
  ASSERT_FALSE(data.path().empty());
  const std::string command =
      std::string(CAROM_BINARY) + " --tool difficulty --data-dir '" + data.path().string() + "' > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto written = Files::readText(data.path() / "LevelDifficulties.tsv");
  const auto committed = Files::readText(CAROM_ASSETS "/config/LevelDifficulties.tsv");
  ASSERT_TRUE(written && committed);
  EXPECT_EQ(*written, *committed) << "run `carom --tool difficulty` and commit its LevelDifficulties.tsv";
  EXPECT_EQ(written->rfind("Level Number\tBlock Types\tBT Weighting\t", 0), 0u);
  EXPECT_EQ(finalScores(*written).size(), 60u);
}

// Each world of twenty levels is two climbs of ten: a level may ease off its predecessor by at
// most 0.10, the tenth of a climb is its hardest, and the second climb, which starts with a
// breather, ends above the first.
TEST(LevelDifficultyToolTest, DifficultyRisesWithinEachWorldAsTheCurveIntends) {
  const auto committed = Files::readText(CAROM_ASSETS "/config/LevelDifficulties.tsv");
  ASSERT_TRUE(committed);
  const std::map<int, double> scores = finalScores(*committed);
  constexpr double kAllowedDip = 0.10;
  for (int worldStart = 1; worldStart + 19 <= static_cast<int>(scores.size()); worldStart += 20) {
    for (const int climbStart : {worldStart, worldStart + 10}) {
      const int climbEnd = climbStart + 9;
      for (int n = climbStart + 1; n <= climbEnd; ++n) {
        EXPECT_GE(scores.at(n), scores.at(n - 1) - kAllowedDip) << "level " << n;
        EXPECT_LE(scores.at(n), scores.at(climbEnd)) << "level " << n << " is harder than the end of its climb";
      }
      EXPECT_GT(scores.at(climbEnd), scores.at(climbStart)) << "the climb from level " << climbStart;
    }
    EXPECT_GT(scores.at(worldStart + 19), scores.at(worldStart + 9)) << "the world from level " << worldStart;
  }
}

}  // namespace
}  // namespace carom
