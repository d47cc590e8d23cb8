#pragma once

#include <cstdint>
#include <vector>

#include "levels/rows/BlockMeta.h"

namespace carom {

// The working state of a level's build that the board factory shares with its build, transforms and
// editor build: the counters the row composition carries from row to row, the rows the level takes,
// its base hit points, and the blocks kept aside while the rows are built. The factory owns it.
struct LevelBuildState {
  float blobCounter = 0.0f;
  std::int32_t rowTotalForSuccess = 0;
  std::vector<BlockMeta> uniqueBlocksInLevel;
  std::int32_t levelBaseHPOffset = 0;
  float extraBlockCount = 0.0f;
  std::vector<std::int32_t> notLootListCache;
  std::vector<BlockMeta> blocksToDelayBuilding;
};

}  // namespace carom
