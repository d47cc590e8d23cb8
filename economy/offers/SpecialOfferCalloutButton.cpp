/*
 * Fills the map's offer button when it is enabled and keeps its countdown fresh with a routine
 * that runs from onEnable to onDisable.
 */
#include "economy/offers/SpecialOfferCalloutButton.h"

#include "economy/catalogue/EconomyItem.h"
#include "economy/offers/SpecialOfferController.h"
#include "economy/offers/SpecialOfferPanel.h"
#include "economy/shop/ShopIcons.h"
#include "foundation/clock/KTimer.h"
#include "foundation/clock/TimeController.h"
#include "ui/panels/PanelStyle.h"

namespace carom {

void SpecialOfferCalloutButton::onEnable() {
  SpecialOfferController* offers = SpecialOfferController::instance();
  // This call may pick and save a new offer, so enabling the button can move the rotation on.
  const EconomyItem* item = offers ? offers->itemToShow() : nullptr;
  if (Image* icon = offerIcon.get(); icon != nullptr && item != nullptr) {
    icon->sprite = PanelStyle::vectorSprite(ShopIcons::iconForItem(*item, false));
    icon->preserveAspect = true;
  }
  refreshing_ = startRoutine(refreshCountdown());
}

void SpecialOfferCalloutButton::onDisable() { stopRoutine(refreshing_); }

Routine SpecialOfferCalloutButton::refreshCountdown() {
  while (true) {
    if (Text* label = countdownTimerText.get()) {
      // The timer is fetched anew each round because SpecialOfferController::loadState replaces
      // the object, and a pointer kept across the wait could dangle.
      KTimer* timer = SpecialOfferController::specialOfferTimer();
      label->text = timer != nullptr && timer->timerDidCompleteCycles == 0
                        ? TimeController::getTimeUntilTimerEndsString(*timer)
                        : std::string();
    }
    co_await waitForSeconds(kRefreshSeconds);
  }
}

void SpecialOfferCalloutButton::buttonWasPressed() { SpecialOfferPanel::showOffer(true); }

}  // namespace carom
