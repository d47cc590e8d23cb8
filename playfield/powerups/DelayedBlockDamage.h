#pragma once

namespace carom {

class BlockLayout;
class Component;

// Damage that lands on a block some time after it was chosen: the block's full hit points, unless
// by then the block has died or its pooled object has been reset for another placement, which the
// damage must not reach.
class DelayedBlockDamage {
 public:
  static void destroyAfter(Component& host, BlockLayout& layout, float delay);
};

}  // namespace carom
