/*
 * Remembers a block and its placement number now, and deals the damage after the delay if both
 * still match. A block that was reset for another placement has a different number and is left
 * alone.
 */
#include "playfield/powerups/DelayedBlockDamage.h"

#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/blocks/BlockLayout.h"

namespace carom {

void DelayedBlockDamage::destroyAfter(Component& host, BlockLayout& layout, float delay) {
  BlockController* chosen = layout.controller();
  if (chosen == nullptr) return;
  const Ref<BlockController> target(chosen);
  const int placement = chosen->placementGeneration();
  AnimationHelper::playAfterDelay(&host, delay, [target, placement] {
    BlockController* block = target.get();
    if (block == nullptr || block->placementGeneration() != placement || block->blockIsDying ||
        !block->gameObject()->activeInHierarchy())
      return;
    // The hit points are read when the damage lands: a block chosen with 5 and since worn down to
    // 2 takes 2.
    block->damage(block->currentHitPoints);
  });
}

}  // namespace carom
