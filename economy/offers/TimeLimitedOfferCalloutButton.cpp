/*
 * Draws the offer's icon once on enable, then runs a routine that writes the remaining time until
 * the button is disabled. Without an offer, onEnable returns before both steps, so one assigned
 * later gets no icon or countdown until the next enable.
 */
#include "economy/offers/TimeLimitedOfferCalloutButton.h"

#include "economy/catalogue/EconomyItem.h"
#include "economy/offers/TimeLimitedOfferPanel.h"
#include "economy/shop/ShopIcons.h"
#include "engine/logging/KDebug.h"
#include "ui/panels/PanelStyle.h"

namespace carom {

void TimeLimitedOfferCalloutButton::onEnable() {
  if (!timedOffer) {
    KDebug::LogError("[TimeLimitedOfferCalloutButton] enabled with no scheduledOfferToShow assigned to it!");
    return;
  }
  if (Image* icon = offerIcon.get()) {
    if (const EconomyItem* item = timedOffer->getIAPItem()) {
      icon->sprite = PanelStyle::vectorSprite(ShopIcons::iconForItem(*item, false));
      icon->preserveAspect = true;
    }
  }
  refreshing_ = startRoutine(refreshCountdown());
}

void TimeLimitedOfferCalloutButton::onDisable() { stopRoutine(refreshing_); }

Routine TimeLimitedOfferCalloutButton::refreshCountdown() {
  // Clearing timedOffer ends the loop at its next pass. Expiry doesn't: the label goes on showing
  // what the offer reports.
  while (timedOffer) {
    if (Text* label = countdownTimerText.get()) label->text = timedOffer->getTimeUntilFinishedString();
    co_await waitForSeconds(1.0f);
  }
}

void TimeLimitedOfferCalloutButton::timeLimitedOfferButtonWasPressed() {
  if (timedOffer) TimeLimitedOfferPanel::showTimedOfferToPurchase(*timedOffer);
}

}  // namespace carom
