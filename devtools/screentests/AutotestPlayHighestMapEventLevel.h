#pragma once

#include <memory>
#include <optional>
#include <string>

#include "devtools/screentests/ScreenTestSteps.h"
#include "devtools/script/IScriptableAutotest.h"

namespace carom {

class TimedEventMeta;

// Plays one map event's levels from the events list, reading the screen at every step, to its
// last level, and opens the chest that follows it.
class AutotestPlayHighestMapEventLevel : public IScriptableAutotest {
 public:
  static constexpr const char* kName = "AutotestPlayHighestMapEventLevel";

  explicit AutotestPlayHighestMapEventLevel(const std::string& eventId);

  void resetTest() override;
  void processNextStep() override;
  bool testIsComplete() override { return testComplete_; }
  std::string testStatus() override;
  std::optional<double> timeLimit() const override;

 private:
  void setState();
  // One step on whatever screen shows; true when it acted or ended the step.
  bool playStep();
  void chooseLevel();
  // The final chest on the event's map; true when the step ends with it.
  bool collectFinalChest();
  void recover();

  std::shared_ptr<TimedEventMeta> theEvent_;
  std::string eventId_;
  int levelToEnd_ = 0;
  bool stateHasBeenSet_ = false;
  BoostChoice boosts_;
  int triesThisLevel_ = 0;
  int thisLevel_ = 0;
  bool testComplete_ = false;
  int mapTries_ = ScreenTestSteps::kMapTries;
  int highLevel_ = 1;
  int waitTurns_ = ScreenTestSteps::kScreenWaits;
  int chestWait_ = ScreenTestSteps::kScreenWaits;
  bool chestDidCollect_ = false;
};

}  // namespace carom
