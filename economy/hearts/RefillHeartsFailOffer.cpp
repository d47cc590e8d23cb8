/*
 * Offers a coin refill only when the first-refill lock is open and no hearts are left. Showing the
 * offer fixes the price in coinCost, and the buy button later spends that amount.
 */
#include "economy/hearts/RefillHeartsFailOffer.h"

#include <string>

#include "economy/hearts/LifeController.h"
#include "economy/hearts/RefillAwardPanel.h"
#include "economy/hearts/RefillPrice.h"
#include "foundation/state/GameStateController.h"
#include "platform/core/GameObject.h"
#include "ui/localization/LocalizedTextLookup.h"

namespace carom {

bool RefillHeartsFailOffer::tryShowOffer() {
  if (GameStateController::itemIsLocked(GameStateLocks::lifeRefillFirstTime) || LifeController::hasLivesLeft()) {
    return hide();
  }
  showOffer();
  return true;
}

void RefillHeartsFailOffer::showOffer() {
  // Kept for buyButtonWasPressed, so the player pays the price on the label even if the
  // configuration changes in between.
  coinCost = RefillPrice::coins();
  if (Text* cost = costLabel.get()) cost->text = std::to_string(coinCost);
  if (Button* buy = buyButton.get()) buy->interactable = RefillPrice::canPressBuy(coinCost);
  if (Text* description = offerDescription.get())
    description->text = LocalizedTextLookup::stringForKey("refill_fail_offer_description");
  if (Text* banner = bannerLabel.get()) banner->text = LocalizedTextLookup::stringForKey("refill_fail_offer_banner");
  gameObject()->setActive(true);
}

bool RefillHeartsFailOffer::hide() {
  gameObject()->setActive(false);
  return false;
}

void RefillHeartsFailOffer::buyButtonWasPressed() {
  if (!RefillPrice::spend(coinCost)) {
    RefillPrice::openMiniShop();
    return;
  }
  RefillAwardPanel::refillLives(nullptr);
  // Already unlocked when tryShowOffer led here, but showOffer can also be called directly, and a
  // refill bought that way uses up the first one too.
  GameStateController::unlockItem(GameStateLocks::lifeRefillFirstTime);
}

}  // namespace carom
