/*
 * Answers a highlight by pressing the button the lesson has lifted or, failing that, a random
 * button under the panel. The queued step and the listed "Continue" action both go through
 * pickButton, so they choose alike.
 */
#include "devtools/tasks/AutotestHighlightPanel.h"

#include "engine/collections/ListExtensions.h"
#include "engine/logging/KDebug.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "screens/tutorials/PlayfieldHighlightPanel.h"

namespace carom {

void AutotestHighlightPanel::queueTasks() {
  AutotestController* bot = controller();
  if (bot == nullptr) return;
  bot->queueWait();
  queue(&AutotestHighlightPanel::pickButton);
  bot->queueWait();
}

void AutotestHighlightPanel::fillActionList() {
  actions.emplace_back("Continue", [self = Ref<AutotestHighlightPanel>(this)] {
    if (self) self->pickButton();
  });
}

void AutotestHighlightPanel::pickButton() {
  // A lesson that lifts a button waits for a press on that button, as a player makes it.
  const PlayfieldHighlightPanel* panel = gameObject()->getComponent<PlayfieldHighlightPanel>();
  // A missing panel, no lifted element, or a lifted element with no button under it all fall
  // through to the random choice below.
  if (const RectTransform* lifted = panel ? panel->liftedElement() : nullptr) {
    if (Button* button = lifted->gameObject()->getComponentInChildren<Button>()) {
      pressButton(button);
      return;
    }
  }
  std::vector<Button*> buttons;
  // Gathers the buttons straight from this object's children, without asking the bot which are
  // available.
  for (Button* button : gameObject()->getComponentsInChildren<Button>()) {
    KDebug::LogGreen("BUTTONS: " + button->gameObject()->name());
    buttons.push_back(button);
  }
  if (!buttons.empty()) pressButton(ListExtensions::PickRandom(buttons));
}

}  // namespace carom
