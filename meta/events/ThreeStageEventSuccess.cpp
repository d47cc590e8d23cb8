/*
 * Shows the bar at the current progress without animation, then closes the event with true on
 * continue, where a cancel on the other panels passes false.
 */
#include "meta/events/ThreeStageEventSuccess.h"

#include "meta/events/EventsController.h"
#include "meta/events/ThreeStageProgressBar.h"

namespace carom {

void ThreeStageEventSuccess::panelWillMoveIn() {
  if (ThreeStageProgressBar* bar = progressBar.get()) bar->updateDisplay(false, std::nullopt, nullptr);
}

void ThreeStageEventSuccess::continueDidPress() {
  if (EventsController* events = EventsController::ifPresent()) events->closeThreeStageEvent(true);
}

}  // namespace carom
