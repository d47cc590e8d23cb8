/*
 * Checks the lines that GameProgressionLevelDisplay gives for a level, which depend on thresholds
 * set in the shared configuration.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/progression/GameProgressionLevelDisplay.h"
#include "engine/config/EnvironmentController.h"

namespace carom {
namespace {

std::vector<std::string> texts(int level) {
  std::vector<std::string> out;
  for (const auto& line : GameProgressionLevelDisplay::linesFor(level)) out.push_back(line.text);
  return out;
}

class GameProgressionLevelDisplayTest : public ::testing::Test {
 protected:
  // The configuration outlives a test, so the keys set below are removed here.
  ~GameProgressionLevelDisplayTest() override {
    for (const char* key : {"daily challenge after level", "free gift after level", "offers show at level"})
      EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, key);
  }
};

TEST_F(GameProgressionLevelDisplayTest, ThresholdsShowOnTheirLevelInTableOrder) {
  EnvironmentController& configuration = EnvironmentController::instance();
  configuration.addEnvironmentValueForKey("4", "daily challenge after level");
  configuration.addEnvironmentValueForKey("4", "free gift after level");
  configuration.addEnvironmentValueForKey("0", "offers show at level");
  // The daily challenge key was set first yet shows last, so the order does not follow the order
  // of setting. The level's own heading comes before both.
  EXPECT_EQ(texts(4), (std::vector<std::string>{"Level 4", "Free Gift Available", "Daily Challenge Open"}));
  EXPECT_EQ(texts(1), (std::vector<std::string>{"Level 1"})) << "a key at 0 or missing labels no level";
}

}  // namespace
}  // namespace carom
