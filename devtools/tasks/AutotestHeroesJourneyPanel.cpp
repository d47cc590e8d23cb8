/*
 * Queues a wait, a scroll to a random height, a second wait and then a press on a random button.
 * The buttons are asked for when the press step runs, not when the steps are queued, so the choice
 * reflects the screen after the scroll.
 */
#include "devtools/tasks/AutotestHeroesJourneyPanel.h"

#include "engine/collections/ListExtensions.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/core/PlatformRandom.h"

namespace carom {

void AutotestHeroesJourneyPanel::queueTasks() {
  AutotestController* bot = controller();
  if (bot == nullptr) return;
  bot->queueWait();
  queue(&AutotestHeroesJourneyPanel::scrollSomewhere);
  bot->queueWait();
  queue(&AutotestHeroesJourneyPanel::pressAnyButton);
}

void AutotestHeroesJourneyPanel::scrollSomewhere() {
  // With no scroll rect set, this step does nothing and the queued press still follows.
  if (ScrollRect* scroll = scrollRect.get()) scroll->setVerticalNormalizedPosition(PlatformRandom::range(0.0f, 1.0f));
}

void AutotestHeroesJourneyPanel::pressAnyButton() {
  AutotestController* bot = controller();
  if (bot == nullptr) return;
  const std::vector<Button*> buttons = bot->currentlyAvailableButtons(gameObject());
  if (!buttons.empty()) pressButton(ListExtensions::PickRandom(buttons));
}

}  // namespace carom
