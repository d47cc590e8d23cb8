#pragma once

#include "engine/slots/ServiceSlot.h"

namespace carom {

// The player's highest levels as the base services ask them (the cloud prompts, the cloud
// hand-over, the daily challenge). The level catalogue installs its answers; until then both are 0.
class HighestLevels : public ServiceSlot<HighestLevels> {
 public:
  virtual ~HighestLevels() = default;
  virtual int highestLevelCompleted() { return 0; }
  virtual int highestLevelUnlocked() { return 0; }
};

}  // namespace carom
