#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/crafting/CraftingRarity.h"
#include "platform/render/Sprite.h"

namespace carom {

class CraftingArt;

// One ball pattern of a "definePattern" line with the player's progress: locked, unlocked (awarded)
// and crafted (usable). Stored under its own id as two flags, unlocked then crafted. Rarity none is
// a default pattern, always unlocked and crafted; an iapUnlock pattern is never one without the
// other. Main thread only.
class CraftingPattern {
 public:
  using Recipe = std::vector<std::pair<std::string, int>>;

  std::string itemID;
  std::string svgID;
  CraftingRarity rarity = CraftingRarity::none;
  std::string locKey;
  // As written: ingredient id, colon and amount, pairs separated by single spaces.
  std::string rawIngredients;
  // The suffix of the sound event names of balls that wear it.
  std::string soundTypeKey;
  bool unlocked = false;
  bool crafted = false;
  // The controller's graphics; none in a record made outside it.
  const CraftingArt* art = nullptr;

  bool isDefault() const { return rarity == CraftingRarity::none; }
  bool isUnlocked() const { return isDefault() || unlocked; }
  bool isCrafted() const { return isDefault() || crafted; }

  // The recipe in the order of its text, parsed on first use: a piece without exactly one colon is
  // left out, an unreadable amount is 0, a repeated id keeps its first place and its last amount.
  const Recipe& ingredients();
  // -1 for an id not in the recipe.
  int amountNeeded(std::string_view ingredientID);

  // Reads the two flags and repairs them by the rarity's rules, writing a repair back.
  void loadState();
  void saveState() const;
  void unlock();
  // Also unlocks.
  void craft();
  void revoke();
  // Takes the flags a cloud copy has and the local one lacks; never clears one.
  void cloudSaveMergeHandler(const std::string& rawCloudSaveData);

  std::string localizedName() const;
  // The graphics once loaded, none before. The crate has no fall-back; the prepared, thrown and hit
  // ones fall back to the main graphic.
  Sprite svg();
  Sprite svgCrate();
  Sprite svgPreparing();
  Sprite svgThrown();
  Sprite svgHit();

 private:
  Sprite lookup(Sprite& cache, std::string_view suffix);

  Recipe ingredients_;
  bool parsed_ = false;
  Sprite svgAsset_, svgCrateAsset_, svgThrownAsset_, svgHitAsset_, svgPreparingAsset_;
};

}  // namespace carom
