#include "levels/board/PooledBlock.h"

#include "playfield/blocks/BlockWorld.h"

namespace carom {

std::int32_t PooledBlock::liveColumn() const {
  const BlockWorld& world = BlockWorld::current();
  if (world.ballsLaunchedThisLevel() == 0) return columnSpawnedIn;
  return world.columnFromWorldPosition(worldPosition());
}

AnimationCurve PooledBlock::insertNewBlockLerpCurve() const {
  // A third of a second, leaving fast and settling into the cell.
  return AnimationCurve({{0.0f, 0.0f, 0.0f, 6.0f}, {0.3f, 1.0f, 0.0f, 0.0f}});
}

}  // namespace carom
