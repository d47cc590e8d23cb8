/*
 * Runs one row move for a set of blocks as a single linear animation. It prepares the blocks,
 * passes them the progress, finishes them in two passes and then calls the completion. Blocks are
 * held by Ref in between, so one destroyed during the move is skipped.
 */
#include "playfield/blocks/BlockRowMotion.h"

#include "playfield/blocks/BlockLayout.h"

namespace carom {

float BlockRowMotion::advanceTimeFor(const std::vector<BlockLayout*>& blocks) {
  for (const BlockLayout* block : blocks) {
    if (block->blockIsSolid() && block->inLastRow()) return finalRowAdvanceTime;
  }
  return rowAdvanceTime;
}

void BlockRowMotion::move(std::vector<BlockLayout*> blocks, int direction, std::function<void()> completion) {
  // Only a downward move can take the longer 0.65 seconds; an upward one takes 0.35 whatever
  // stands in the last row.
  const float duration = direction > 0 ? advanceTimeFor(blocks) : rowAdvanceTime;
  std::vector<Ref<BlockLayout>> held;
  for (BlockLayout* block : blocks) {
    if (direction > 0) {
      block->prepareAdvance();
    } else {
      block->prepareRetreat();
    }
    held.emplace_back(block);
  }
  moving_ = true;
  Ref<BlockRowMotion> self(this);
  AnimationHelper::lerpMe(
      this, duration,
      [held](float p) {
        for (const Ref<BlockLayout>& block : held) {
          if (block) block->advance(p);
        }
      },
      [self, held, direction, completion = std::move(completion)] {
        for (const Ref<BlockLayout>& block : held) {
          if (block) block->finishAdvancePart1(direction);
        }
        for (const Ref<BlockLayout>& block : held) {
          if (block) block->finishAdvancePart2(direction);
        }
        // Cleared before the completion runs, so a completion that asks isMoving() gets false and
        // can start the next move.
        if (BlockRowMotion* motion = self.get()) motion->moving_ = false;
        if (completion) completion();
      },
      AnimationCurve::linear());
}

}  // namespace carom
