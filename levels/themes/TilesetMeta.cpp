/*
 * Chooses a tile's art by angle and works out whether the tile has art for more than one turn.
 */
#include "levels/themes/TilesetMeta.h"

#include <cmath>

namespace carom {

void TilesetMeta::calculateCanRotate() {
  const int turns = (svgForRotation0 ? 1 : 0) + (svgForRotation90 ? 1 : 0) + (svgForRotation180 ? 1 : 0) +
                    (svgForRotation270 ? 1 : 0);
  canRotate = turns > 1;
}

TilesetMeta::Art TilesetMeta::svgForRotation(float rotation) const {
  // Absorbs float error around a quarter turn: 89.9995 still selects the 90 degree art, while 45
  // matches nothing and gives null.
  constexpr float kTolerance = 1e-3f;
  while (rotation < 0.0f) rotation += 360.0f;
  while (rotation >= 360.0f) rotation -= 360.0f;
  const Art* arts[] = {&svgForRotation0, &svgForRotation90, &svgForRotation180, &svgForRotation270};
  for (int turn = 0; turn < 4; ++turn) {
    if (std::fabs(rotation - 90.0f * static_cast<float>(turn)) < kTolerance) return *arts[turn];
  }
  return nullptr;
}

}  // namespace carom
