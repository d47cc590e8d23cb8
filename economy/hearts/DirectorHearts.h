#pragma once

#include "engine/slots/ServiceSlot.h"
#include "platform/core/Component.h"
#include "playfield/director/services/PlayerEconomy.h"

namespace carom {

// The director's heart spend and return, passed to the hearts controller, and the extra lives and
// powerups its treasures grant. It installs itself as the director's economy while enabled and
// takes itself out when disabled.
class DirectorHearts : public Component, public PlayerEconomy {
 public:
  void removeLife() override;
  void addLife() override;
  void checkForOutOfHeartsFailure() override;
  void addExtraLife() override;
  void grantEarnedPowerup(std::string_view powerupId) override;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  SlotHandle economySlot_;
};

}  // namespace carom
