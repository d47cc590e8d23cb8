/*
 * Keeps a test as an ordered list of button and raw steps and hands the runner one per request.
 * The cursor next_ moves on before the step runs, which lets a repeated step set it back to
 * itself.
 */
#include "devtools/script/AutotestActionList.h"

#include "devtools/script/AutotestScriptController.h"

namespace carom {

void AutotestActionList::addAction(std::string panel, std::string action, float seconds) {
  steps_.push_back(PanelTestAction::button(std::move(panel), std::move(action), seconds));
}

void AutotestActionList::addAction(std::string panel, float seconds, std::function<void()> operation) {
  steps_.push_back(PanelTestAction::raw(std::move(panel), seconds, std::move(operation)));
}

void AutotestActionList::addRepeatedAction(std::string panel, float seconds, int mostRepeats,
                                           std::function<bool()> operation) {
  // The index the new step will have, taken before it is pushed.
  const std::size_t index = steps_.size();
  // The list is held by its test and never copied, so the step may point back at it.
  steps_.push_back(
      PanelTestAction::raw(std::move(panel), seconds, [this, index, mostRepeats, operation = std::move(operation)] {
        // With mostRepeats 2 and an operation that stays true, it runs three times: the first try
        // and two repeats. The counter then returns to 0, ready for the next repeated step, which
        // shares it.
        if (operation() && repeats_ < mostRepeats) {
          ++repeats_;
          next_ = index;
        } else {
          repeats_ = 0;
        }
      }));
}

void AutotestActionList::processNextStep() {
  if (next_ >= steps_.size()) return;
  const PanelTestAction& step = steps_[next_++];
  AutotestScriptController* runner = AutotestScriptController::instance();
  // The cursor has already moved, so a step met without a runner is skipped.
  if (runner == nullptr) return;
  if (step.isRaw()) {
    runner->tryRawAction(step);
  } else {
    runner->tryAction(step);
  }
}

std::string AutotestActionList::testStatus() { return std::to_string(next_) + "/" + std::to_string(steps_.size()); }

}  // namespace carom
