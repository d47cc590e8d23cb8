/*
 * The answers given while no crafting controller is installed: each call reports through
 * standingIn, the bag calls do nothing more, and the lookups return empty strings or no rarity.
 * Callers therefore have to treat an empty answer as normal.
 */
#include "economy/offers/OfferNeighbours.h"

namespace carom {

void OfferNeighbours::beginIngredientLootBag() { standingIn("OfferNeighbours"); }

void OfferNeighbours::endIngredientLootBag() { standingIn("OfferNeighbours"); }

std::string OfferNeighbours::ingredientArt(std::string_view) {
  standingIn("OfferNeighbours");
  return {};
}

std::string OfferNeighbours::patternArt(std::string_view) {
  standingIn("OfferNeighbours");
  return {};
}

std::string OfferNeighbours::patternSoundType(std::string_view) {
  standingIn("OfferNeighbours");
  return {};
}

CraftingRarity OfferNeighbours::patternRarity(std::string_view) {
  standingIn("OfferNeighbours");
  return CraftingRarity::none;
}

std::string OfferNeighbours::patternNameKey(std::string_view) {
  standingIn("OfferNeighbours");
  return {};
}

}  // namespace carom
