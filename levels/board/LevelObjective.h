#pragma once

#include "levels/catalogue/LevelObjectiveMode.h"
#include "playfield/blocks/BlockTreasureType.h"
#include "playfield/blocks/BlockType.h"

namespace carom {

// The block kind and treasure a level's objective counts.
struct LevelObjective {
  static BlockType blockType(LevelObjectiveMode mode);
  static BlockTreasureType treasureType(LevelObjectiveMode mode);
};

}  // namespace carom
