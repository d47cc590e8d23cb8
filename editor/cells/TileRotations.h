#pragma once

#include "levels/kinds/BlockType.h"

namespace carom {

// What the current tileset says about turning a block kind: whether its tile turns at all and
// which quarter turns have a graphic.
class TileRotations {
 public:
  // False for a kind without a tile.
  static bool canRotate(BlockType type);
  // Degrees, taken modulo 360.
  static bool hasGraphic(BlockType type, float angle);
};

}  // namespace carom
