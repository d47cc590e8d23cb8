#pragma once

#include "engine/slots/ServiceSlot.h"

namespace carom {

// What the turn cycle asks of the powerups: whether the freeze holds this row advance back, and the
// end of a bomb throw. The neutral form holds nothing back.
class PowerupTurnHooks : public ServiceSlot<PowerupTurnHooks> {
 public:
  virtual ~PowerupTurnHooks() = default;
  virtual bool holdsRowAdvance(int /*count*/) { return false; }
  virtual void bombThrowDidComplete() {}
};

}  // namespace carom
