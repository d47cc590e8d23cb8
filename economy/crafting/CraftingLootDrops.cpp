/*
 * Chooses crafting drops in two steps: tutorial locks are checked first, and the weighted table or
 * a random droppable pattern decides otherwise. A pattern drop that finds nothing turns into an
 * ingredient drop, so both kinds end in the same ingredient path. The loot bag is state shared
 * between draws: beginning it empties the list of drawn ingredients, and each table draw made
 * while it is active adds to that list.
 */
#include "economy/crafting/CraftingLootDrops.h"

#include <algorithm>

#include "economy/crafting/CraftingController.h"
#include "economy/crafting/CraftingRarityText.h"
#include "engine/collections/ListExtensions.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/loot/LootDropTable.h"
#include "foundation/state/GameStateController.h"

namespace carom {

std::string CraftingLootDrops::ingredientLootDrop(CraftingRarity rarity, std::string_view fallback) {
  if (!CraftingController::areCraftingItemsAvailable()) return std::string(fallback);
  const std::string firstIngredient = CraftingController::firstIngredient();
  // While this lock holds, the requested rarity is ignored. Without a configured first ingredient
  // the choice moves on to the later steps.
  if (GameStateController::itemIsLocked(GameStateLocks::firstIngredient) && !firstIngredient.empty())
    return firstIngredient;
  if (GameStateController::itemIsLocked(GameStateLocks::firstPattern)) {
    // An undefined first pattern, or one that lacks nothing, falls through to the weighted table.
    if (const auto first = crafting_.patternWithID(CraftingController::firstPattern())) {
      std::string needed = mostNeededIngredientDrop(*first);
      if (!needed.empty()) return needed;
    }
  }
  return ingredientTableLootDrop(rarity);
}

std::string CraftingLootDrops::mostNeededIngredientDrop(CraftingPattern& pattern) const {
  const CraftingPattern::Recipe& recipe = pattern.ingredients();
  std::string most;
  int largest = 0;
  // Walking backwards with a strict comparison lets the later entry win a tie. With a recipe of
  // a:3 b:3 and nothing held, b is seen first and sets 3, and a's 3 does not exceed it. An
  // undefined ingredient counts as none held.
  for (auto entry = recipe.rbegin(); entry != recipe.rend(); ++entry) {
    const auto held = crafting_.ingredientWithID(entry->first);
    const int shortfall = entry->second - (held ? held->count() : 0);
    if (shortfall > largest) {
      largest = shortfall;
      most = entry->first;
    }
  }
  return most;
}

std::string CraftingLootDrops::ingredientTableLootDrop(CraftingRarity rarity) {
  EnvironmentController& environment = EnvironmentController::instance();
  // The level is a floor, not an exact match: a start at 3 admits ingredients of rarity 3 and
  // above, and the next pass admits 2 and above. A lower pass is reached only when the bag or the
  // definitions leave the table empty.
  for (int level = static_cast<int>(rarity); level > static_cast<int>(CraftingRarity::none); --level) {
    LootDropTable table;
    for (const auto& ingredient : crafting_.ingredientMap) {
      if (static_cast<int>(ingredient->rarity) < level) continue;
      if (ingredientLootBagIsActive &&
          std::find(ingredientLootThatHasDropped.begin(), ingredientLootThatHasDropped.end(), ingredient) !=
              ingredientLootThatHasDropped.end())
        continue;
      const std::string key = "ingredient_loot_weight_" + std::string(craftingRarityName(ingredient->rarity));
      table.addEntry(ingredient->itemID, environment.intForKey(key, kDefaultWeight));
    }
    if (table.tableIsEmpty()) continue;
    const std::string drawn = table.dropLoot(true);
    if (ingredientLootBagIsActive) {
      // Tutorial drops return before reaching the table, so they are not recorded in the bag.
      if (const auto ingredient = crafting_.ingredientWithID(drawn)) ingredientLootThatHasDropped.push_back(ingredient);
    }
    return drawn;
  }
  return CraftingController::firstIngredient();
}

void CraftingLootDrops::beginIngredientLootBag() {
  ingredientLootThatHasDropped.clear();
  ingredientLootBagIsActive = true;
}

std::string CraftingLootDrops::patternLootDrop() {
  std::string result;
  const std::string firstPattern = CraftingController::firstPattern();
  if (GameStateController::itemIsLocked(GameStateLocks::firstPattern) && !firstPattern.empty()) {
    result = firstPattern;
  } else {
    const std::vector<std::string> droppable = crafting_.allPatternsAvailableToDrop();
    if (!droppable.empty()) result = ListExtensions::PickRandom(droppable);
    if (result.empty() || result == "none") return ingredientLootDrop(CraftingRarity::common, kIngredientFallback);
  }
  crafting_.namedPatternDidDrop(result);
  return result;
}

void CraftingLootDrops::forceAwardTutorialPatternIngredients() {
  const auto pattern = crafting_.patternWithID(CraftingController::firstPattern());
  if (!pattern) return;
  for (const auto& [id, needed] : pattern->ingredients()) {
    const auto ingredient = crafting_.ingredientWithID(id);
    if (!ingredient) {
      KDebug::LogError("[CraftingController] found an invalid ingredientID " + pattern->itemID + " " + id);
      return;
    }
    // Tops up without taking anything away: 2 held of 5 needed adds 3, and 7 held stays 7. An
    // exact match must not reach increment, which logs an amount of 0 as an error.
    if (ingredient->count() < needed) ingredient->increment(needed - ingredient->count());
  }
}

}  // namespace carom
