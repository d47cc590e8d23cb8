/*
 * Drives the automatic player through screens that need only a wait, a scroll or a press. A task's
 * queueTasks() puts waits and member functions on the queue, to run in that order, and does
 * nothing when there is no controller. Where a task also has fillActionList(), it offers its step
 * as a named callback that can run without the queue.
 */
#include "devtools/tasks/AutotestSimpleTasks.h"

#include "engine/collections/ListExtensions.h"
#include "engine/logging/KDebug.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlatformRandom.h"
#include "ui/panels/CloseButton.h"

namespace carom {

void AutotestJustClose::pressToClose() {
  // With the flag set, the button is looked up by the name of the task's own object, so the two
  // names must match.
  if (pressOwnPanelToClose) {
    pressButtonWithName(gameObject()->name());
  } else {
    pressClose();
  }
}

void AutotestJustClose::queueTasks() {
  AutotestController* bot = controller();
  if (bot == nullptr) return;
  bot->queueWait();
  queue(&AutotestJustClose::pressToClose);
}

void AutotestJustClose::fillActionList() {
  // The callback may run after the task is gone, so it holds a Ref and tests it instead of keeping
  // a bare this.
  const Ref<AutotestJustClose> self(this);
  if (pressOwnPanelToClose) {
    actions.emplace_back("[" + gameObject()->name() + "]", [self] {
      if (self) self->pressButtonWithName(self->gameObject()->name());
    });
    return;
  }
  // Nothing is captured here: the shared close button is looked up when the action runs, and if
  // there is none the action does nothing.
  actions.emplace_back("[CloseButton]", [] {
    if (CloseButton* close = CloseButton::instance()) close->closeButtonWasPressed();
  });
}

void AutotestJustWait::queueTasks() {
  if (AutotestController* bot = controller()) {
    bot->queueLongWait();
    bot->queueLongWait();
  }
}

void AutotestJustWait::fillActionList() {
  // The controller is fetched again when the action runs, not when the list is filled, so one that
  // has gone or appeared since is handled.
  actions.emplace_back("wait...", [] {
    if (AutotestController* bot = controller()) {
      bot->queueLongWait();
      bot->queueLongWait();
    }
  });
}

void AutotestTapSelf::queueTasks() {
  AutotestController* bot = controller();
  if (bot == nullptr) return;
  bot->queueWait();
  queue(&AutotestTapSelf::tapSelf);
  bot->queueWait();
}

void AutotestTapSelf::fillActionList() {
  actions.emplace_back("tap self", [self = Ref<AutotestTapSelf>(this)] {
    if (self) self->tapSelf();
  });
}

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

// Takes the buttons found under the panel without asking the controller which are available,
// unlike pressAnyButton(), and logs the name of each candidate.
void AutotestHighlightPanel::pickButton() {
  std::vector<Button*> buttons;
  for (Button* button : gameObject()->getComponentsInChildren<Button>()) {
    KDebug::LogGreen("BUTTONS: " + button->gameObject()->name());
    buttons.push_back(button);
  }
  // An empty list is ruled out first because there would be nothing to pick from; the step then
  // ends without a press.
  if (!buttons.empty()) pressButton(ListExtensions::PickRandom(buttons));
}

void AutotestHeroesJourneyPanel::queueTasks() {
  AutotestController* bot = controller();
  if (bot == nullptr) return;
  bot->queueWait();
  queue(&AutotestHeroesJourneyPanel::scrollSomewhere);
  // The wait separates the scroll from the press. pressAnyButton() gathers its candidates only
  // when it runs, so it sees the screen as the scroll left it.
  bot->queueWait();
  queue(&AutotestHeroesJourneyPanel::pressAnyButton);
}

void AutotestHeroesJourneyPanel::scrollSomewhere() {
  // The position is normalised, so 0 to 1 covers the whole scroll range whatever the content's
  // length. With no scrollRect assigned the step is skipped and the press still follows.
  if (ScrollRect* scroll = scrollRect.get()) scroll->setVerticalNormalizedPosition(PlatformRandom::range(0.0f, 1.0f));
}

void AutotestHeroesJourneyPanel::pressAnyButton() {
  AutotestController* bot = controller();
  if (bot == nullptr) return;
  const std::vector<Button*> buttons = bot->currentlyAvailableButtons(gameObject());
  if (!buttons.empty()) pressButton(ListExtensions::PickRandom(buttons));
}

}  // namespace carom
