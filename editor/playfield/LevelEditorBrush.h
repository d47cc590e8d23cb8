#pragma once

#include "levels/kinds/BlockTreasureType.h"
#include "levels/kinds/BlockType.h"

namespace carom {

// What a brush or a board cell holds, as the painting rules read it.
struct BrushTile {
  BlockType base = BlockType::none;
  BlockType secondary = BlockType::none;
  BlockTreasureType treasure = BlockTreasureType::none;
  bool procedural = false;
};

// What pressing a cell with the brush does to it.
struct BrushStroke {
  enum class Kind {
    // The cell copies the brush (a rotatable kind pressed with itself turns instead).
    copyBrush,
    // The cell loses its block set and becomes empty.
    empty,
    // The cell loses its block set and takes the tile below.
    setTile,
  };
  Kind kind = Kind::copyBrush;
  BlockType base = BlockType::none;
  BlockType secondary = BlockType::none;
  BlockTreasureType treasure = BlockTreasureType::none;
  // Whether setting a kind the cell already shows turns it a step.
  bool rotationStep = true;

  bool operator==(const BrushStroke&) const = default;
};

// The painting rules of the editor's board, first match wins: a procedural brush is copied, an
// empty brush clears, jelly and hermit swallow what they meet, knock takes jelly or hermit inside,
// kinds that hold another take the other as their secondary.
class LevelEditorBrush {
 public:
  static BrushStroke strokeFor(const BrushTile& brush, const BrushTile& cell);
  static bool isJellyMissileSpecialCase(BlockType selected, BlockType target);
  static bool isHermitMissileSpecialCase(BlockType selected, BlockType target);
};

}  // namespace carom
