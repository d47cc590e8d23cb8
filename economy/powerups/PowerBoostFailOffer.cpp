/*
 * Offers one randomly picked powerup or boost for coins after a failed level. tryShowOffer
 * collects the candidates, chooseItemToShow narrows them by stock, and showPowerup or showBoost
 * stores the choice and hands its numbers to showOffer. A buy press works only from that stored
 * state, so an item has to be shown before one can be bought.
 */
#include "economy/powerups/PowerBoostFailOffer.h"

#include "economy/hearts/RefillPrice.h"
#include "economy/rewards/ChestReveal.h"
#include "engine/collections/ListExtensions.h"
#include "engine/config/EnvironmentController.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "playfield/powerups/PowerupController.h"
#include "ui/localization/LocalizedTextLookup.h"

namespace carom {
namespace {

void setText(const Ref<Text>& label, std::string text) {
  if (Text* target = label.get()) target->text = std::move(text);
}

int stockOf(const PowerBoostFailOffer::Candidate& candidate) {
  // Relies on the boost being set whenever the powerup is null; a candidate with neither would
  // dereference null.
  return candidate.powerup ? candidate.powerup->currentCount : candidate.boost->currentCount;
}

}  // namespace

bool PowerBoostFailOffer::tryShowOffer() {
  // The old choice is dropped first, so if nothing is available itemID() is empty and a buy press
  // does nothing.
  theBoost = nullptr;
  thePowerup = nullptr;
  allItems.clear();
  if (const PowerupController* controller = PowerupController::instance()) {
    for (PowerupMeta* powerup : controller->currentlyAvailablePowerups()) allItems.push_back({powerup, nullptr});
    for (BoostMeta* boost : controller->currentlyAvailableBoosts()) allItems.push_back({nullptr, boost});
  }
  if (allItems.empty()) {
    hide();
    return false;
  }
  return chooseItemToShow();
}

bool PowerBoostFailOffer::chooseItemToShow() {
  preferredItems.clear();
  for (const Candidate& candidate : allItems) {
    if (stockOf(candidate) <= 0) preferredItems.push_back(candidate);
  }
  // Stocks of 2, 0 and 0 draw from the last two items, while 2, 1 and 3 leave no preferred item
  // and draw from all three. The list is never empty here, because tryShowOffer returns early when
  // it found no candidates.
  return showItem(ListExtensions::PickRandom(preferredItems.empty() ? allItems : preferredItems));
}

bool PowerBoostFailOffer::showItem(const Candidate& candidate) {
  if (candidate.powerup) {
    showPowerup(candidate.powerup);
  } else {
    showBoost(candidate.boost);
  }
  return true;
}

void PowerBoostFailOffer::showBoost(BoostMeta* boost) {
  if (boost == nullptr) return;
  theBoost = boost;
  // itemID() looks at the powerup first, so one left over from an earlier offer would be granted
  // in place of this boost.
  thePowerup = nullptr;
  if (Image* icon = powerupIconImage.get(); icon && boost->buttonSvg) icon->sprite = *boost->buttonSvg;
  showOffer("game fail boost banner key", boost->boostID, boost->powerupCountPerPurchase, boost->coinCost);
}

void PowerBoostFailOffer::showPowerup(PowerupMeta* powerup) {
  if (powerup == nullptr) return;
  thePowerup = powerup;
  theBoost = nullptr;
  if (Image* icon = powerupIconImage.get(); icon && powerup->buttonSvg) icon->sprite = *powerup->buttonSvg;
  showOffer("game fail powerup banner key", powerup->powerupId, powerup->powerupCountPerPurchase, powerup->coinCost);
}

void PowerBoostFailOffer::showOffer(const std::string& bannerKeySetting, const std::string& id, int perPurchase,
                                    int price) {
  gameObject()->setActive(true);
  const std::string bannerKey = EnvironmentController::instance().stringForKey(bannerKeySetting, "");
  // An empty key blanks the banner instead of being looked up as a text.
  setText(bannerText, bannerKey.empty() ? std::string() : LocalizedTextLookup::stringForKey(bannerKey));
  const std::string offerKey = "powerup_boost_offer_" + id;
  setText(offerText, LocalizedTextLookup::stringForKey(offerKey));
  setText(powerupCountText, "x" + std::to_string(perPurchase));
  setText(powerupCostText, std::to_string(price));
  // Stored so that a purchase charges and grants the same numbers the labels show.
  coinCost = price;
  itemCount = perPurchase;
  if (Button* buy = buyButton.get()) buy->interactable = RefillPrice::canPressBuy(coinCost);
}

std::string PowerBoostFailOffer::itemID() const {
  if (thePowerup) return thePowerup->powerupId;
  return theBoost ? theBoost->boostID : std::string();
}

void PowerBoostFailOffer::buyButtonWasPressed() {
  const std::string id = itemID();
  if (id.empty()) return;
  // The coins are taken before the reveal starts. If that fails, the method returns early, so the
  // level isn't retried either.
  if (!RefillPrice::spend(coinCost)) {
    RefillPrice::openMiniShop();
    return;
  }
  // The reward is written as id and count: id "abc" with an itemCount of 3 gives "abc:3". The
  // callback holds a copy of retryLevel, so it doesn't need this component when the reveal ends.
  ChestReveal::current().showChestOpen({id + ":" + std::to_string(itemCount)}, "coins", BoxType::standard,
                                       [retry = retryLevel] {
                                         if (retry) retry();
                                       });
}

void PowerBoostFailOffer::hide() { gameObject()->setActive(false); }

}  // namespace carom
