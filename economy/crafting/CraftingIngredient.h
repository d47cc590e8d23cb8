#pragma once

#include <string>

#include "economy/crafting/CraftingRarity.h"
#include "platform/render/Sprite.h"

namespace carom {

class CraftingArt;

// One crafting ingredient of a "defineIngredient" line with the player's count of it, stored
// under its own id as one decimal integer. Main thread only.
class CraftingIngredient {
 public:
  std::string itemID;
  std::string svgID;
  CraftingRarity rarity = CraftingRarity::common;
  std::string locKey;
  int itemCount = 0;
  // Set when the count rises to exactly 1; the pattern rows pulse the ingredient once and clear it.
  bool highlightDisplay = false;
  // The controller's graphics; none in a record made outside it.
  const CraftingArt* art = nullptr;

  // The count under `itemID`; a negative one reads as 0.
  void loadState();
  void saveState() const;
  // Adds a signed amount, never going below 0, and saves at once; 0 is a logged mistake.
  void increment(int amount);

  int count() const { return itemCount; }
  std::string localizedName() const;
  // Looked up by `svgID` once it has loaded; none before.
  Sprite svg();

 private:
  Sprite svgAsset_;
};

}  // namespace carom
