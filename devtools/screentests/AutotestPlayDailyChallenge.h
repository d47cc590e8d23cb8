#pragma once

#include <string>

#include "devtools/screentests/ScreenTestSteps.h"
#include "devtools/script/IScriptableAutotest.h"

namespace carom {

// Resets today's daily challenge from the options screen, plays it from the events list until it
// is won and claims the chest that follows, reading the screen at every step.
class AutotestPlayDailyChallenge : public IScriptableAutotest {
 public:
  static constexpr const char* kName = "AutotestPlayDailyChallenge";

  void resetTest() override;
  void processNextStep() override;
  bool testIsComplete() override { return testComplete_; }
  std::string testStatus() override { return {}; }

 private:
  // The options screen's reset of today's challenge; true when the step acted.
  bool resetDaily();
  // One step towards a won challenge; true when it acted or ended the step.
  bool playStep();
  bool leaveSuccessScreen();
  bool leaveFailScreen();
  void handleChest();
  void failTest();

  bool stateHasBeenSet_ = false;
  bool dailyHasBeenReset_ = false;
  bool levelHasBeenWon_ = false;
  BoostChoice boosts_;
  bool testComplete_ = false;
  int mapTries_ = ScreenTestSteps::kMapTries;
  int chestWait_ = ScreenTestSteps::kScreenWaits;
  int adWait_ = ScreenTestSteps::kScreenWaits;
};

}  // namespace carom
