#pragma once

#include "levels/catalogue/LevelObjectiveMode.h"
#include "levels/kinds/BlockTreasureType.h"
#include "levels/kinds/BlockType.h"

namespace carom {

// The block kind and treasure a level's objective counts.
struct LevelObjective {
  static BlockType blockType(LevelObjectiveMode mode);
  static BlockTreasureType treasureType(LevelObjectiveMode mode);
};

}  // namespace carom
