/*
 * Switches a crate between its closed look and the reward it shows. resetButton closes it and lets
 * it be tapped, a tap sends the crate itself up to its panel, and setItem later turns the gift
 * text into a picture or coins with a count. Showing an item leaves canTap alone, so the panel has
 * to block further taps.
 */
#include "economy/freegift/FreeGiftCrateButton.h"

#include "economy/crafting/CraftingRewards.h"
#include "economy/offers/OfferNeighbours.h"
#include "economy/rewards/PowerupCatalogue.h"
#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"
#include "engine/text/StringExtensions.h"
#include "platform/core/GameObject.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

std::string orDefault(std::string art, const char* fallback) { return art.empty() ? fallback : art; }

// The picture of a gift the crate can show; empty for an id nobody knows.
std::string artFor(std::string_view id) {
  PowerupCatalogue& powerups = PowerupCatalogue::current();
  CraftingRewards& crafting = CraftingRewards::current();
  const std::string lowered = AsciiCase::toLower(id);
  if (powerups.isPowerup(id)) return "screens_powerup_" + lowered;
  // The art of this one boost has another name: once "CanOfWumbles" is known as a boost, it gives
  // "screens_boost_canofballs".
  if (powerups.isBoost(id)) return "screens_boost_" + std::string(lowered == "canofwumbles" ? "canofballs" : lowered);
  if (crafting.isPattern(id)) return orDefault(OfferNeighbours::current().patternArt(id), "reward_pattern");
  if (crafting.isIngredient(id)) return orDefault(OfferNeighbours::current().ingredientArt(id), "reward_ingredient");
  return {};
}

}  // namespace

void FreeGiftCrateButton::resetButton(int index) {
  index_ = index;
  setActive(crateIcon, true);
  setActive(coinIcon, false);
  setActive(itemIcon, false);
  setActive(countLabel, false);
  canTap = true;
}

void FreeGiftCrateButton::buttonWasPressed() {
  if (!canTap) return;
  // A crate with no panel listening above it is not an error.
  gameObject()->sendMessageUpwards(kPressMessage, this, SendMessageOptions::DontRequireReceiver);
}

void FreeGiftCrateButton::setItem(std::string_view itemID, bool alwaysShowCount) {
  setActive(crateIcon, false);
  setActive(coinIcon, false);
  setActive(itemIcon, true);
  const std::size_t colon = itemID.find(':');
  // Without a colon the position is npos and substr takes the whole text; " coins : 50" gives the
  // id "coins" and the count "50".
  const std::string id(StringExtensions::Trim(itemID.substr(0, colon)));
  const std::string count =
      colon == std::string_view::npos ? std::string("1") : std::string(StringExtensions::Trim(itemID.substr(colon + 1)));
  // False does not hide a count already on show; resetButton does that.
  if (alwaysShowCount) showCount(count);
  // Only the first five letters are compared, whatever their case, so an id such as "Coins_big"
  // shows as coins too.
  if (id.size() >= 5 && AsciiCase::equal(std::string_view(id).substr(0, 5), "coins")) {
    setActive(itemIcon, false);
    setActive(coinIcon, true);
    showCount(count);
    return;
  }
  const std::string art = artFor(id);
  if (art.empty()) KDebug::LogError("[FreeGiftCrateButton] setItem called with invalid item ID [" + id + "]");
  if (Image* icon = itemIcon.get()) {
    icon->sprite = PanelStyle::vectorSprite(art);
    icon->preserveAspect = true;
  }
}

void FreeGiftCrateButton::showCount(const std::string& amount) {
  if (Text* label = countLabel.get()) {
    label->text = "x" + amount;
    label->gameObject()->setActive(true);
  }
}

}  // namespace carom
