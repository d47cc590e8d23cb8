#pragma once

#include <string>
#include <string_view>

#include "economy/offers/OfferNeighbours.h"

namespace carom {

class CraftingController;

// The crafting controller as the offers and the shop ask it: the ingredient bag, and the pictures,
// sounds, rarities and names of ingredients and ball patterns.
class ControllerOfferNeighbours : public OfferNeighbours {
 public:
  explicit ControllerOfferNeighbours(CraftingController& crafting) : crafting_(crafting) {}

  void beginIngredientLootBag() override;
  void endIngredientLootBag() override;
  std::string ingredientArt(std::string_view ingredientID) override;
  std::string patternArt(std::string_view patternID) override;
  std::string patternSoundType(std::string_view patternID) override;
  CraftingRarity patternRarity(std::string_view patternID) override;
  std::string patternNameKey(std::string_view patternID) override;

 private:
  CraftingController& crafting_;
};

}  // namespace carom
