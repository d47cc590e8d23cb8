#pragma once

#include "foundation/state/HighestLevels.h"

namespace carom {

// The base services' highest levels, answered by the catalogue in force (0 without one). The
// catalogue installs the shared answers when it is made.
class CatalogueHighestLevels : public HighestLevels {
 public:
  static CatalogueHighestLevels& shared();

  int highestLevelCompleted() override;
  int highestLevelUnlocked() override;
};

}  // namespace carom
