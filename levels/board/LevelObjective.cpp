/*
 * Two stateless lookups turn an objective mode into its block kind and its treasure, with none
 * where nothing matches.
 */
#include "levels/board/LevelObjective.h"

namespace carom {

// The clearAll case leaves the switch and gets none, so callers must handle that result.
BlockType LevelObjective::blockType(LevelObjectiveMode mode) {
  switch (mode) {
    case LevelObjectiveMode::gems:
      return BlockType::gem;
    case LevelObjectiveMode::pinatas:
      return BlockType::pinata;
    case LevelObjectiveMode::pineapples:
      return BlockType::pineapple;
    case LevelObjectiveMode::oozes:
      return BlockType::ooze;
    case LevelObjectiveMode::painting:
      return BlockType::painting;
    case LevelObjectiveMode::clearAll:
      break;
  }
  return BlockType::none;
}

// Pinatas, oozes and painting have a block kind but no treasure.
BlockTreasureType LevelObjective::treasureType(LevelObjectiveMode mode) {
  if (mode == LevelObjectiveMode::gems) return BlockTreasureType::gem;
  if (mode == LevelObjectiveMode::pineapples) return BlockTreasureType::pineapple;
  return BlockTreasureType::none;
}

}  // namespace carom
