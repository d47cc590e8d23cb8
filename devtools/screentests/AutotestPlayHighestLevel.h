#pragma once

#include <optional>
#include <string>

#include "devtools/screentests/ScreenTestSteps.h"
#include "devtools/script/IScriptableAutotest.h"

namespace carom {

// Plays the next level of the main map again and again, reading the screen at every step, until
// the level after the last one to play is unlocked. A first level of 0 or less keeps the player's
// state; a last level below 0 is the highest level unlocked at the first run, and 0 means no last
// level.
class AutotestPlayHighestLevel : public IScriptableAutotest {
 public:
  static constexpr const char* kName = "AutotestPlayHighestLevel";

  AutotestPlayHighestLevel(int first, int last) : levelToStart_(first), levelToEnd_(last) {}

  void resetTest() override;
  void processNextStep() override;
  bool testIsComplete() override { return testComplete_; }
  std::string testStatus() override;
  std::optional<double> timeLimit() const override;

  int levelToEnd() const { return levelToEnd_; }

 private:
  // One step on whatever screen shows; true when it acted or ended the step.
  bool playStep();
  void chooseLevel();
  bool leaveSuccessScreen();
  void recover();

  int levelToStart_;
  int levelToEnd_;
  bool stateHasBeenSet_ = false;
  BoostChoice boosts_;
  int triesThisLevel_ = 0;
  int thisLevel_ = 0;
  bool testComplete_ = false;
  int mapTries_ = ScreenTestSteps::kMapTries;
  int highLevel_ = 1;
  int waitTurns_ = ScreenTestSteps::kScreenWaits;
  int chestWait_ = ScreenTestSteps::kScreenWaits;
  int adWait_ = ScreenTestSteps::kScreenWaits;
};

}  // namespace carom
