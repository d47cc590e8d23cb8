/*
 * Gives the neutral answers: queries say no or zero, grants change nothing, and each call is
 * reported through standingIn.
 */
#include "economy/crafting/CraftingRewards.h"

namespace carom {
namespace {

constexpr const char* kName = "CraftingRewards";
constexpr const char* kIngredientFallback = "bounceVision:1";

}  // namespace

bool CraftingRewards::areCraftingItemsAvailable() {
  standingIn(kName);
  return false;
}

bool CraftingRewards::isIngredient(std::string_view) {
  standingIn(kName);
  return false;
}

bool CraftingRewards::isPattern(std::string_view) {
  standingIn(kName);
  return false;
}

bool CraftingRewards::isPatternUnlocked(std::string_view) {
  standingIn(kName);
  return false;
}

bool CraftingRewards::canShowCraftingIAPs() {
  standingIn(kName);
  return false;
}

void CraftingRewards::awardIngredient(std::string_view, int) { standingIn(kName); }

int CraftingRewards::ingredientCount(std::string_view) {
  standingIn(kName);
  return 0;
}

void CraftingRewards::namedPatternDidDrop(std::string_view) { standingIn(kName); }

void CraftingRewards::tryCraftPatternFully(std::string_view) { standingIn(kName); }

// Ignores the rarity and copies the fallback into a string of its own, so the result doesn't
// depend on the lifetime of the caller's view.
std::string CraftingRewards::ingredientLootDrop(CraftingRarity, std::string_view fallback) {
  standingIn(kName);
  return std::string(fallback);
}

bool CraftingRewards::patternIsAvailableToUnlock() {
  standingIn(kName);
  return false;
}

void CraftingRewards::showPatternGainedAnimation(std::string_view, std::function<void()> completion) {
  standingIn(kName);
  // Calling an empty std::function would throw, so a caller may pass none.
  if (completion) completion();
}

// Goes through the virtual ingredientLootDrop, which also does the reporting; a subclass that
// overrides only that one changes this result too.
std::string CraftingRewards::patternLootDrop() {
  return ingredientLootDrop(CraftingRarity::common, kIngredientFallback);
}

}  // namespace carom
