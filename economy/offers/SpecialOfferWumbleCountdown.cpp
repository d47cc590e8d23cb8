/*
 * Keeps one routine per enabled period that writes the label before each one-second wait. The
 * controller is looked up on every pass, so the label is blank while there is none and fills once
 * one exists.
 */
#include "economy/offers/SpecialOfferWumbleCountdown.h"

#include "economy/offers/SpecialOfferController.h"

namespace carom {

void SpecialOfferWumbleCountdown::onEnable() { refreshing_ = startRoutine(refreshCountdown()); }

void SpecialOfferWumbleCountdown::onDisable() { stopRoutine(refreshing_); }

Routine SpecialOfferWumbleCountdown::refreshCountdown() {
  while (true) {
    const SpecialOfferController* offers = SpecialOfferController::instance();
    if (Text* label = countdownTimerText.get())
      label->text = offers ? offers->getTimeLeftForSpecialWumbleOffer(false) : std::string();
    co_await waitForSeconds(1.0f);
  }
}

}  // namespace carom
