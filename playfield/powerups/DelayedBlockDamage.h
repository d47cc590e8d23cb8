#pragma once

#include "platform/core/Ref.h"

namespace carom {

class BlockController;
class BlockLayout;
class Component;

// Damage that lands on a block some time after it was chosen: the block's full hit points, unless
// by then the block has died or its pooled object holds another placement, which the damage must
// not reach.
class DelayedBlockDamage {
 public:
  static void destroyAfter(Component& host, BlockLayout& layout, float delay);

 private:
  // What tells one placement of a pooled block from the next.
  struct Placement {
    int rowIndex = 0;
    int column = 0;
  };

  static bool stillHolds(BlockLayout* layout, const Placement& placement);
};

}  // namespace carom
