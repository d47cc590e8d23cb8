#pragma once

#include <string>
#include <string_view>

#include "economy/rewards/PowerupCatalogue.h"
#include "engine/slots/ServiceSlot.h"
#include "platform/core/Component.h"

namespace carom {

// The reward dispatcher's powerup catalogue answered by the playfield's powerup controller. Sits
// beside the controller and installs itself while it lives; without a controller every question
// gets the neutral catalogue's answer.
class ControllerPowerupCatalogue : public Component, public PowerupCatalogue {
 public:
  bool isPowerup(std::string_view itemID) override;
  bool isBoost(std::string_view itemID) override;
  bool powerupIsUnlocked(std::string_view powerupID) override;
  bool boostIsUnlocked(std::string_view boostID) override;
  void awardPowerup(std::string_view powerupID, int amount, std::string_view source, int coinCost) override;
  void awardBoost(std::string_view boostID, int amount, std::string_view source, int coinCost) override;
  std::string chestLootDrop(bool includePowerups, bool includeBoosts, std::string_view fallback) override;

 protected:
  void awake() override { catalogueSlot_ = install(*this); }
  void onDestroy() override;

 private:
  SlotHandle catalogueSlot_;
};

}  // namespace carom
