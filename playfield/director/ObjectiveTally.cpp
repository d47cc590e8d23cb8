/*
 * Counts the destructions a clear-all level asks for: a solid jelly holding a solid block counts
 * 2, one holding a non-solid block 1, and a non-solid outer block 0 whatever it holds.
 */
#include "playfield/director/ObjectiveTally.h"

#include "levels/board/PooledBlock.h"
#include "levels/kinds/BlockKinds.h"

namespace carom {

int ObjectiveTally::clearAllTotal(const std::vector<PooledBlock*>& blocksToCome) {
  int total = 0;
  for (const PooledBlock* block : blocksToCome) {
    const BlockType kind = block->currentType();
    if (!BlockKinds::blockTypeIsSolid(kind)) continue;
    ++total;
    const bool holder = kind == BlockType::jelly || kind == BlockType::hermit;
    if (holder && BlockKinds::blockTypeIsSolid(block->secondaryBlockType())) ++total;
  }
  return total;
}

}  // namespace carom
