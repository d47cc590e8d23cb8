/*
 * Ties the panel's move-in, re-show and move-out to the shared close button and the boost toggles.
 * Moving in boots the toggles, while a re-show only refreshes them; both then redraw the details
 * and take over the close button.
 */
#include "screens/dailies/DailyInfoPanel.h"

#include "meta/events/EventsController.h"
#include "screens/leveldetail/BoostToggleArea.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

void clearCloseHandler() {
  if (CloseButton* close = CloseButton::instance()) close->closeButtonHandler = nullptr;
}

}  // namespace

void DailyInfoPanel::installCloseHandler() {
  if (CloseButton* close = CloseButton::instance()) {
    close->closeButtonHandler = [self = Ref<DailyInfoPanel>(this)] {
      if (DailyInfoPanel* panel = self.get()) panel->cancelWasPressed();
    };
  }
}

void DailyInfoPanel::panelWillMoveIn() {
  BoostToggleArea::bootAll(boostButtons);
  drawDetails();
  installCloseHandler();
}

void DailyInfoPanel::panelWillReShow() {
  BoostToggleArea::refreshAll(boostButtons);
  drawDetails();
  installCloseHandler();
}

void DailyInfoPanel::panelWillMoveOut() { clearCloseHandler(); }

// The handler goes first, so that a second press cannot cancel again, and the event is unloaded
// before the panel is popped.
void DailyInfoPanel::cancelWasPressed() {
  clearCloseHandler();
  if (EventsController* events = EventsController::ifPresent()) events->unloadActiveEvent();
  MenuController::popUI();
}

void DailyInfoPanel::playDidPress() {
  BoostToggleArea::queueToggledOn(boostButtons);
  startTodaysLevel();
}

}  // namespace carom
