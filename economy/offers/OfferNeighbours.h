#pragma once

#include <string>
#include <string_view>

#include "economy/crafting/CraftingRarity.h"
#include "engine/slots/ServiceSlot.h"

namespace carom {

// What the offers and the shop ask of crafting that the reward dispatcher does not: the ingredient
// bag an offer's random ingredients are drawn from, and the pictures of ingredients and ball
// patterns for the reward rows. The crafting controller installs it; the neutral form draws from no
// bag and names no picture, so the rows fall back to the generic reward art. Main thread only.
class OfferNeighbours : public ServiceSlot<OfferNeighbours> {
 public:
  virtual ~OfferNeighbours() = default;

  virtual void beginIngredientLootBag();
  virtual void endIngredientLootBag();
  // The art name of an ingredient's or a pattern's picture; empty when it has none.
  virtual std::string ingredientArt(std::string_view ingredientID);
  virtual std::string patternArt(std::string_view patternID);
  // The pattern's sound type key ("EVENT_Ball_Animal_" + key is its animal sound); empty for none.
  virtual std::string patternSoundType(std::string_view patternID);
  virtual CraftingRarity patternRarity(std::string_view patternID);
  // The localisation key of the pattern's name; empty for none.
  virtual std::string patternNameKey(std::string_view patternID);
};

}  // namespace carom
