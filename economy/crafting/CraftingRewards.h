#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "economy/crafting/CraftingRarity.h"
#include "engine/slots/ServiceSlot.h"

namespace carom {

// What the reward dispatcher asks of crafting: the ingredient and ball-pattern ids it knows, their
// grants and their drops. The crafting controller installs itself; the neutral form knows no
// ingredient or pattern, keeps crafting items unavailable and answers every drop with its fallback.
// Ids compare without regard to case. Main thread only.
class CraftingRewards : public ServiceSlot<CraftingRewards> {
 public:
  virtual ~CraftingRewards() = default;

  // Crafting is shown and the player has reached the level where ingredients start to drop.
  virtual bool areCraftingItemsAvailable();
  virtual bool isIngredient(std::string_view itemID);
  // A defined pattern id (the generic "pattern_unlock" token is the dispatcher's).
  virtual bool isPattern(std::string_view itemID);
  virtual bool isPatternUnlocked(std::string_view patternID);
  // Whether the shop may sell items with crafting contents.
  virtual bool canShowCraftingIAPs();

  virtual void awardIngredient(std::string_view ingredientID, int count);
  // The player's count of the ingredient.
  virtual int ingredientCount(std::string_view ingredientID);
  // Queues the pattern to be unlocked when its reveal shows.
  virtual void namedPatternDidDrop(std::string_view patternID);
  // Crafts the pattern at no ingredient cost; nothing for an undefined id.
  virtual void tryCraftPatternFully(std::string_view patternID);

  // An ingredient id of that rarity, or `fallback` when crafting items are unavailable.
  virtual std::string ingredientLootDrop(CraftingRarity rarity, std::string_view fallback);
  // A pattern id queued for its reveal, or an ingredient drop when no pattern is left.
  virtual std::string patternLootDrop();
  // Whether any pattern is still locked for the player.
  virtual bool patternIsAvailableToUnlock();
  // Plays the celebration of a pattern just crafted and runs `completion` when it has closed; the
  // neutral form runs it at once.
  virtual void showPatternGainedAnimation(std::string_view patternID, std::function<void()> completion);
};

}  // namespace carom
