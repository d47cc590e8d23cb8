/*
 * Answers from the current tileset whether a block kind can turn and has a graphic at an angle,
 * with no for `none` and for kinds without a tile.
 */
#include "editor/cells/TileRotations.h"

#include "levels/themes/TilesetController.h"

namespace carom {

bool TileRotations::canRotate(BlockType type) {
  if (type == BlockType::none) return false;
  const TilesetMeta* tile = TilesetController::tileForType(type);
  return tile != nullptr && tile->canRotate;
}

bool TileRotations::hasGraphic(BlockType type, float angle) {
  if (type == BlockType::none) return false;
  const TilesetMeta* tile = TilesetController::tileForType(type);
  return tile != nullptr && tile->svgForRotation(angle) != nullptr;
}

}  // namespace carom
