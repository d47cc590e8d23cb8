/*
 * Derives the kind a block shows, compares two blocks by content and writes one as text, all
 * without changing them.
 */
#include "levels/rows/BlockMeta.h"

#include <fmt/format.h>

#include <cmath>

#include "levels/kinds/BlockKinds.h"
#include "levels/kinds/BlockTreasure.h"

namespace carom {

BlockType BlockMeta::blockTypeForDisplay() const {
  return treasure != BlockTreasureType::none ? BlockTreasure::blockForTreasure(treasure) : blockType;
}

bool BlockMeta::EqualsIgnoringPosition(const BlockMeta& a, const BlockMeta& b) {
  constexpr float kTolerance = 1e-5f;
  // Angles are compared as plain numbers, so 0 and 360 differ. The angles count even when both
  // blocks have randomAngle set.
  return a.blockType == b.blockType && a.blockTypeSecondary == b.blockTypeSecondary && a.treasure == b.treasure &&
         a.randomAngle == b.randomAngle && std::fabs(a.angle - b.angle) < kTolerance;
}

std::string BlockMeta::ToString() const {
  return fmt::format("positionIndex: {} - blockType: {} - blockTypeSecondary: {}", positionIndex,
                     BlockKinds::memberName(blockType), BlockKinds::memberName(blockTypeSecondary));
}

}  // namespace carom
