#include "playfield/powerups/DelayedBlockDamage.h"

#include "engine/scheduling/AnimationHelper.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/blocks/BlockLayout.h"

namespace carom {

void DelayedBlockDamage::destroyAfter(Component& host, BlockLayout& layout, float delay) {
  const Placement placement{layout.rowIndex, layout.columnSpawnedIn};
  const Ref<BlockLayout> target(&layout);
  AnimationHelper::playAfterDelay(&host, delay, [target, placement] {
    BlockLayout* held = target.get();
    if (!stillHolds(held, placement)) return;
    BlockController* block = held->controller();
    block->damage(block->currentHitPoints);
  });
}

bool DelayedBlockDamage::stillHolds(BlockLayout* layout, const Placement& placement) {
  if (layout == nullptr || !layout->blockIsActive || !layout->isActiveAndEnabled()) return false;
  const BlockController* block = layout->controller();
  if (block == nullptr || block->blockIsDying) return false;
  return layout->rowIndex == placement.rowIndex && layout->columnSpawnedIn == placement.column;
}

}  // namespace carom
