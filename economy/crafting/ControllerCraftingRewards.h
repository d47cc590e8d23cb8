/*
 * Lets reward code reach crafting through the CraftingRewards interface alone. The controller
 * creates one of these at bootstrap and installs it, and calls then run back through the held
 * reference.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "economy/crafting/CraftingRewards.h"

namespace carom {

class CraftingController;

// The crafting controller as the reward dispatcher asks it.
class ControllerCraftingRewards : public CraftingRewards {
 public:
  // Explicit, so that a controller is never turned into an adapter by accident in a call.
  explicit ControllerCraftingRewards(CraftingController& crafting) : crafting_(crafting) {}

  bool areCraftingItemsAvailable() override;
  bool isIngredient(std::string_view itemID) override;
  bool isPattern(std::string_view itemID) override;
  bool isPatternUnlocked(std::string_view patternID) override;
  bool canShowCraftingIAPs() override;
  void awardIngredient(std::string_view ingredientID, int count) override;
  int ingredientCount(std::string_view ingredientID) override;
  void namedPatternDidDrop(std::string_view patternID) override;
  void tryCraftPatternFully(std::string_view patternID) override;
  std::string ingredientLootDrop(CraftingRarity rarity, std::string_view fallback) override;
  std::string patternLootDrop() override;
  bool patternIsAvailableToUnlock() override;
  void showPatternGainedAnimation(std::string_view patternID, std::function<void()> completion) override;

 private:
  // Not owned. The controller owns this adapter, so the adapter must not be kept beyond it.
  CraftingController& crafting_;
};

}  // namespace carom
