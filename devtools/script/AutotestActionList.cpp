#include "devtools/script/AutotestActionList.h"

#include "devtools/script/AutotestScriptController.h"

namespace carom {

void AutotestActionList::addAction(std::string panel, std::string action, float seconds) {
  steps_.push_back(PanelTestAction::button(std::move(panel), std::move(action), seconds));
}

void AutotestActionList::addAction(std::string panel, float seconds, std::function<void()> operation) {
  steps_.push_back(PanelTestAction::raw(std::move(panel), seconds, std::move(operation)));
}

void AutotestActionList::processNextStep() {
  if (next_ >= steps_.size()) return;
  const PanelTestAction& step = steps_[next_++];
  AutotestScriptController* runner = AutotestScriptController::instance();
  if (runner == nullptr) return;
  if (step.isRaw()) {
    runner->tryRawAction(step);
  } else {
    runner->tryAction(step);
  }
}

std::string AutotestActionList::testStatus() {
  return std::to_string(next_) + "/" + std::to_string(steps_.size());
}

}  // namespace carom
