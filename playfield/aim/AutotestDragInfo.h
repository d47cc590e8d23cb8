#pragma once

#include <cstdint>
#include <vector>

#include "levels/kinds/BlockType.h"
#include "platform/core/Ref.h"

namespace carom {

class BallPathNode;
class BlockController;

// Where a predicted bounce meets the field.
enum class AutotestBounceHitPosition { unknown = 0, topWall = 1, sideWall = 2, floor = 3, blockTop = 4, blockSide = 5, blockBottom = 6 };

// One segment of a predicted shot, as the test bot weighs it.
struct AutotestBounceInfo {
  AutotestBounceHitPosition hitPosition = AutotestBounceHitPosition::unknown;
  Ref<BlockController> hitBlock;  // none once the block is gone
  BlockType blockType = BlockType::none;
  bool canDamage = true;
  int row = 0;
  int column = 0;
  float length = 0.0f;
  int points = -1;  // -1 until scored

  // The block's hit points by its row (doubled for ooze, half again for a bomb); 1 for the top wall.
  void calculatePoints();
};

// The aim preview's record of one shot: the launch angle and the bounces along its path, read
// segment by segment until one ends on no collider or on the floor.
struct AutotestDragInfo {
  explicit AutotestDragInfo(float angle) : launchAngle(angle) { bounces.reserve(5); }

  std::vector<AutotestBounceInfo> bounces;
  float launchAngle = 0.0f;

  // Adds the segment's bounce; false when the walk along the path ends here.
  bool processNode(BallPathNode* node);
  // Drops the trailing bounces that hit no block.
  void pruneFromFloor();
  int points() const;
  float distance() const;
};

}  // namespace carom
