/*
 * Looks up an ingredient or pattern by id for the offers and the shop and copies out a single
 * property. The lookups ignore case and may find nothing, in which case each answer falls back to
 * an empty string or to no rarity. The ingredient bag calls go straight to the controller.
 */
#include "economy/crafting/ControllerOfferNeighbours.h"

#include "economy/crafting/CraftingController.h"

namespace carom {

void ControllerOfferNeighbours::beginIngredientLootBag() { crafting_.beginIngredientLootBag(); }
void ControllerOfferNeighbours::endIngredientLootBag() { crafting_.endIngredientLootBag(); }

std::string ControllerOfferNeighbours::ingredientArt(std::string_view ingredientID) {
  const auto ingredient = crafting_.ingredientWithID(ingredientID);
  return ingredient ? ingredient->svgID : std::string();
}

std::string ControllerOfferNeighbours::patternArt(std::string_view patternID) {
  const auto pattern = crafting_.patternWithID(patternID);
  return pattern ? pattern->svgID : std::string();
}

std::string ControllerOfferNeighbours::patternSoundType(std::string_view patternID) {
  const auto pattern = crafting_.patternWithID(patternID);
  return pattern ? pattern->soundTypeKey : std::string();
}

CraftingRarity ControllerOfferNeighbours::patternRarity(std::string_view patternID) {
  const auto pattern = crafting_.patternWithID(patternID);
  // An unknown id gives the rarity none, so a caller that needs to tell the cases apart must check
  // the id itself.
  return pattern ? pattern->rarity : CraftingRarity::none;
}

std::string ControllerOfferNeighbours::patternNameKey(std::string_view patternID) {
  const auto pattern = crafting_.patternWithID(patternID);
  return pattern ? pattern->locKey : std::string();
}

}  // namespace carom
