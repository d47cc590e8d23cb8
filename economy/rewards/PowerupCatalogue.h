#pragma once

#include <string>
#include <string_view>

#include "engine/slots/ServiceSlot.h"

namespace carom {

// What the reward dispatcher asks of the powerup catalogue: which ids are powerups and boosts,
// whether the player has them unlocked, their grants and the chest drops. The powerup catalogue
// installs itself; the neutral form defines no powerup, knows the boost names but grants nothing,
// and answers every drop with its fallback. Ids compare without regard to case. Main thread only.
class PowerupCatalogue : public ServiceSlot<PowerupCatalogue> {
 public:
  virtual ~PowerupCatalogue() = default;

  // A powerup defined by "definePowerup".
  virtual bool isPowerup(std::string_view itemID);
  // A boost type name: "canofballs" or "canofwumbles" (the same boost), "bouncevision", "superwumble".
  virtual bool isBoost(std::string_view itemID);
  virtual bool powerupIsUnlocked(std::string_view powerupID);
  virtual bool boostIsUnlocked(std::string_view boostID);

  // `coinCost` is what the player paid, 0 for gifts.
  virtual void awardPowerup(std::string_view powerupID, int amount, std::string_view source, int coinCost);
  virtual void awardBoost(std::string_view boostID, int amount, std::string_view source, int coinCost);

  // One id drawn from the powerup and/or boost drop tables among the available entries; `fallback`
  // when neither kind is asked for or nothing is left.
  virtual std::string chestLootDrop(bool includePowerups, bool includeBoosts, std::string_view fallback);
};

}  // namespace carom
