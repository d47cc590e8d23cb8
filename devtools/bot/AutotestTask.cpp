/*
 * Builds the list of named actions for one screen and turns a chosen action into a press. The list
 * is made afresh on each request: the task's own actions first, then the buttons showing under its
 * panel. Presses go through the scene's controller, and without one they do nothing.
 */
#include "devtools/bot/AutotestTask.h"

#include <algorithm>

#include "devtools/bot/AutotestController.h"
#include "engine/text/AsciiCase.h"
#include "platform/canvas/Button.h"
#include "platform/core/Objects.h"
#include "ui/panels/PanelMessages.h"

namespace carom {
namespace {

constexpr const char* kCloseButton = "closebutton";

}  // namespace

void AutotestTask::awake() {
  addMessageHandler(PanelMessages::panelWillMoveIn, [this](const std::any&) { panelWillMoveIn(); });
}

AutotestController* AutotestTask::controller() { return findObjectOfType<AutotestController>(); }

void AutotestTask::panelWillMoveIn() {
  if (AutotestController* bot = controller()) bot->forceEmptyWorkQueue();
}

// The result refers to the member list, so the next call clears and refills it. The task's own
// actions must go in first, because the buttons are checked against them.
const std::vector<AutotestAction>& AutotestTask::actionsAvailable() {
  actions.clear();
  fillActionList();
  offerShowingButtons();
  return actions;
}

void AutotestTask::offerShowingButtons() {
  AutotestController* bot = controller();
  if (bot == nullptr) return;
  const Ref<AutotestTask> self(this);
  for (Button* button : bot->currentlyAvailableButtons(gameObject())) {
    const std::string key = "[" + button->gameObject()->name() + "]";
    // The match ignores case: if the task already offers "[play]", a button named Play adds
    // nothing. The list grows during the loop, so of two buttons with one name only the first is
    // offered.
    const bool offered = std::any_of(actions.begin(), actions.end(),
                                     [&key](const AutotestAction& action) { return AsciiCase::equal(action.key, key); });
    if (offered) continue;
    // The action may run after the screen has gone, so it holds references and does nothing once
    // the task or the button no longer exists.
    actions.emplace_back(key, [self, target = Ref<Button>(button)] {
      if (self && target) self->pressButton(target.get());
    });
  }
}

void AutotestTask::pressButton(Button* button) {
  AutotestController* bot = controller();
  if (bot == nullptr) return;
  bot->resetActionInterval(AutotestController::kPressCountdown);
  bot->pressFingerDownOnButton(button);
}

void AutotestTask::pressButtonWithName(std::string_view name) {
  if (AsciiCase::equal(name, kCloseButton)) {
    pressClose();
    return;
  }
  if (AutotestController* bot = controller()) pressButton(bot->getButton(name, false));
}

void AutotestTask::pressClose() {
  AutotestController* bot = controller();
  if (bot == nullptr) return;
  Button* close = bot->getButton(kCloseButton, false);
  // Where the shared close button is hidden or drawn over, the back key closes the screen instead.
  if (close == nullptr || !AutotestController::reachable(*close)) {
    bot->resetActionInterval(AutotestController::kPressCountdown);
    bot->pressBackKey();
    return;
  }
  pressButton(close);
}

}  // namespace carom
