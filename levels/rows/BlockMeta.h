#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "levels/kinds/BlockTreasureType.h"
#include "levels/kinds/BlockType.h"

namespace carom {

class BlockSetMeta;

// What one block of a built row is: its kinds, treasure and settings.
class BlockMeta {
 public:
  // The kind that carries the treasure when there is one, else blockType.
  BlockType blockTypeForDisplay() const;
  // Kinds, treasure, the random-angle flag and the angle; not the column, row or inner angle.
  static bool EqualsIgnoringPosition(const BlockMeta& a, const BlockMeta& b);
  std::string ToString() const;

  std::int32_t positionIndex = 0;
  BlockType blockType = BlockType::square;
  BlockType blockTypeSecondary = BlockType::none;
  BlockTreasureType treasure = BlockTreasureType::none;
  bool randomAngle = true;
  float angle = 0.0f;
  float secondaryAngle = 0.0f;
  std::int32_t rowIndex = 0;
  std::shared_ptr<BlockSetMeta> proceduralBlockSet;
};

}  // namespace carom
