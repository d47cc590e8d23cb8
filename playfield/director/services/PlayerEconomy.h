#pragma once

#include <string_view>

#include "engine/slots/ServiceSlot.h"

namespace carom {

// What the director asks of the economy: the hearts, and the treasures' extra lives and powerups. The neutral form has no hearts to spend or
// give back.
class PlayerEconomy : public ServiceSlot<PlayerEconomy> {
 public:
  virtual ~PlayerEconomy() = default;
  virtual void removeLife();
  virtual void addLife();
  virtual void checkForOutOfHeartsFailure();
  virtual void addExtraLife();
  // One powerup of that id, earned in play at no cost.
  virtual void grantEarnedPowerup(std::string_view powerupId);
};

}  // namespace carom
