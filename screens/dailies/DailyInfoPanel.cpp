#include "screens/dailies/DailyInfoPanel.h"

#include "meta/events/EventsController.h"
#include "screens/leveldetail/StartWithBoostButton.h"
#include "screens/neighbours/LevelStartBoosts.h"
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
  // No level yet, so no recommendation.
  for (const Ref<StartWithBoostButton>& toggle : boostButtons) {
    if (StartWithBoostButton* button = toggle.get()) button->boostrap(nullptr);
  }
  drawDetails();
  installCloseHandler();
}

void DailyInfoPanel::panelWillReShow() {
  for (const Ref<StartWithBoostButton>& toggle : boostButtons) {
    if (StartWithBoostButton* button = toggle.get()) button->updateOnPanelReshow();
  }
  drawDetails();
  installCloseHandler();
}

void DailyInfoPanel::panelWillMoveOut() { clearCloseHandler(); }

void DailyInfoPanel::cancelWasPressed() {
  clearCloseHandler();
  if (EventsController* events = EventsController::ifPresent()) events->unloadActiveEvent();
  MenuController::popUI();
}

void DailyInfoPanel::playDidPress() {
  LevelStartBoosts& boosts = LevelStartBoosts::current();
  boosts.clearStartingBoosts();
  for (const Ref<StartWithBoostButton>& toggle : boostButtons) {
    StartWithBoostButton* button = toggle.get();
    if (button && button->isOn()) boosts.addStartBoost(button->boostType);
  }
  startTodaysLevel();
}

}  // namespace carom
