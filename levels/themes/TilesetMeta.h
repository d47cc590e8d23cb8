#pragma once

#include <memory>
#include <string>

#include "engine/config/Color.h"
#include "levels/kinds/BlockType.h"
#include "levels/themes/TileArt.h"

namespace carom {

// The art of one block kind in one tileset.
class TilesetMeta {
 public:
  using Art = std::shared_ptr<const TileArt>;

  // Sets canRotate when more than one quarter turn has art.
  void calculateCanRotate();
  // Degrees, brought into [0, 360); none away from a quarter turn.
  Art svgForRotation(float rotation) const;
  Art svgForInteriors(float rotation) const {
    return svgForBlockInteriors ? svgForBlockInteriors : svgForRotation(rotation);
  }

  BlockType blockType = BlockType::square;
  Art svgForRotation0;
  Art svgForRotation90;
  Art svgForRotation180;
  Art svgForRotation270;
  Art svgForBlockInteriors;
  std::string deathEffectName;
  Color cullColor{0.6941f, 0.2313f, 0.298f, 1.0f};
  bool canRotate = false;
};

}  // namespace carom
