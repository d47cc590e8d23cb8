/*
 * Passes the reward dispatcher's questions and awards on to the crafting controller, which does
 * the checking and keeps the state. Ids that match nothing are answered with false or zero here,
 * so the dispatcher never handles a null pattern or ingredient. The gained animation is the
 * exception in routing: it goes straight to its panel.
 */
#include "economy/crafting/ControllerCraftingRewards.h"

#include "economy/crafting/CraftingController.h"
#include "economy/crafting/panels/CraftingPatternCreatePanel.h"

namespace carom {

bool ControllerCraftingRewards::areCraftingItemsAvailable() { return CraftingController::areCraftingItemsAvailable(); }
bool ControllerCraftingRewards::isIngredient(std::string_view itemID) { return crafting_.isIngredient(itemID); }
bool ControllerCraftingRewards::isPattern(std::string_view itemID) {
  // Only defined patterns count here. CraftingController::isPattern also accepts the generic
  // unlock id, so the two can differ for that id.
  return crafting_.patternWithID(itemID) != nullptr;
}
bool ControllerCraftingRewards::isPatternUnlocked(std::string_view patternID) {
  return crafting_.patternIsUnlocked(patternID);
}
bool ControllerCraftingRewards::canShowCraftingIAPs() { return CraftingController::canShowCraftingIAPs(); }

void ControllerCraftingRewards::awardIngredient(std::string_view ingredientID, int count) {
  crafting_.awardIngredient(ingredientID, count);
}

int ControllerCraftingRewards::ingredientCount(std::string_view ingredientID) {
  const auto ingredient = crafting_.ingredientWithID(ingredientID);
  // An unknown id reads as a count of zero, the same as an ingredient the player has none of.
  return ingredient ? ingredient->count() : 0;
}

void ControllerCraftingRewards::namedPatternDidDrop(std::string_view patternID) {
  crafting_.namedPatternDidDrop(patternID);
}
void ControllerCraftingRewards::tryCraftPatternFully(std::string_view patternID) {
  // An id without a pattern is ignored silently by the controller.
  crafting_.tryCraftPatternFully(patternID);
}
std::string ControllerCraftingRewards::ingredientLootDrop(CraftingRarity rarity, std::string_view fallback) {
  return crafting_.ingredientLootDrop(rarity, fallback);
}
std::string ControllerCraftingRewards::patternLootDrop() { return crafting_.patternLootDrop(); }
bool ControllerCraftingRewards::patternIsAvailableToUnlock() { return crafting_.patternIsAvailableToUnlock(); }

void ControllerCraftingRewards::showPatternGainedAnimation(std::string_view patternID,
                                                           std::function<void()> completion) {
  CraftingPatternCreatePanel::showPatternGainedAnimation(patternID, std::move(completion));
}

}  // namespace carom
