#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/crafting/CraftingRarity.h"

namespace carom {

class CraftingController;
class CraftingIngredient;
class CraftingPattern;

// The random crafting drops of rewards, chests and the map: ingredients by the weighted table of
// their rarity with the fall back through lower rarities, the loot bag that keeps one offer from
// repeating an ingredient, the random pattern drop, and the tutorial steering toward the first
// ingredient and what the first pattern still lacks. Weights are "ingredient_loot_weight_" plus the
// rarity's name (default 500). Draws come from the seedable KuldraRandom. Main thread only.
class CraftingLootDrops {
 public:
  static constexpr const char* kIngredientFallback = "bounceVision:1";
  static constexpr int kDefaultWeight = 500;

  explicit CraftingLootDrops(CraftingController& crafting) : crafting_(crafting) {}

  // An ingredient id, the fallback while crafting items are unavailable, or "first ingredient"
  // (maybe empty) when no ingredient of that rarity or below is left.
  std::string ingredientLootDrop(CraftingRarity rarity, std::string_view fallback);
  // A pattern id queued for its reveal, or a common ingredient drop when no pattern can drop.
  std::string patternLootDrop();
  // The recipe ingredient the pattern lacks most (the later one on a tie); empty when none lacks.
  std::string mostNeededIngredientDrop(CraftingPattern& pattern) const;
  std::string ingredientTableLootDrop(CraftingRarity rarity);
  void beginIngredientLootBag();
  void endIngredientLootBag() { ingredientLootBagIsActive = false; }
  // Raises what the first pattern's recipe lacks to exactly the amount needed.
  void forceAwardTutorialPatternIngredients();

  bool ingredientLootBagIsActive = false;
  std::vector<std::shared_ptr<CraftingIngredient>> ingredientLootThatHasDropped;

 private:
  CraftingController& crafting_;
};

}  // namespace carom
