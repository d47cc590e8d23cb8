#pragma once

#include "playfield/director/services/ServiceSlot.h"

namespace carom {

// What the director asks of the economy: the hearts. The neutral form has no hearts to spend or
// give back.
class PlayerEconomy : public ServiceSlot<PlayerEconomy> {
 public:
  virtual ~PlayerEconomy() = default;
  virtual void removeLife();
  virtual void addLife();
  virtual void checkForOutOfHeartsFailure();
};

}  // namespace carom
