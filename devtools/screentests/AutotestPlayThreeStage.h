#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devtools/screentests/ScreenTestSteps.h"
#include "devtools/script/IScriptableAutotest.h"
#include "devtools/script/PanelTestAction.h"

namespace carom {

class TimedEventMeta;

// Buys into the next three-stage event and plays its three stages to the final chest: a list of
// steps for the event's own screens, and reading the screen while a stage is played.
class AutotestPlayThreeStage : public IScriptableAutotest {
 public:
  static constexpr const char* kName = "AutotestPlayThreeStage";

  void resetTest() override;
  void processNextStep() override;
  bool testIsComplete() override { return testComplete_; }
  std::string testStatus() override { return {}; }
  std::optional<double> timeLimit() const override;

 private:
  void addAction(std::string panel, float seconds, std::function<void()> operation);
  void addAction(std::string panel, std::string action, float seconds);
  void addPlayEvent();
  void addPlayAStage();
  void addDoNothing(float seconds);
  void loadPlayEventActions();
  void excerciseProgressPanel();
  void processNextListStep();
  // One step while a stage is played; true when it acted or ended the step.
  bool playStep();
  void failedLevel();
  void playEvent();
  void setState();
  void failTest();
  std::string eventId() const;

  BoostChoice boosts_;
  bool listMode_ = false;
  std::vector<PanelTestAction> testActions_;
  std::size_t testActionIndex_ = 0;
  std::shared_ptr<TimedEventMeta> theEvent_;
  bool testComplete_ = false;
};

}  // namespace carom
