#include "devtools/bot/AutotestTask.h"

#include "devtools/bot/AutotestController.h"
#include "platform/core/Objects.h"
#include "ui/panels/PanelMessages.h"

namespace carom {

void AutotestTask::awake() {
  addMessageHandler(PanelMessages::panelWillMoveIn, [this](const std::any&) { panelWillMoveIn(); });
}

AutotestController* AutotestTask::controller() { return findObjectOfType<AutotestController>(); }

void AutotestTask::panelWillMoveIn() {
  if (AutotestController* bot = controller()) bot->forceEmptyWorkQueue();
}

const std::vector<AutotestAction>& AutotestTask::actionsAvailable() {
  actions.clear();
  fillActionList();
  return actions;
}

void AutotestTask::pressButton(Button* button) {
  AutotestController* bot = controller();
  if (bot == nullptr) return;
  bot->resetActionInterval(AutotestController::kPressCountdown);
  bot->pressFingerDownOnButton(button);
}

void AutotestTask::pressButtonWithName(std::string_view name) {
  if (AutotestController* bot = controller()) pressButton(bot->getButton(name, false));
}

void AutotestTask::pressClose() { pressButtonWithName("closebutton"); }

}  // namespace carom
