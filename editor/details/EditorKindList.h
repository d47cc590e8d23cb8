#pragma once

#include <string>
#include <vector>

#include "levels/kinds/BlockType.h"

namespace carom {

// The kinds every weight grid and picker of the editor offers: ball crate, gold ball crate,
// pineapple, then the kind of every icon without a treasure, each kind once.
class EditorKindList {
 public:
  static std::vector<BlockType> regularBlockTypes();
  // The key a block set holds the kind's weight under.
  static std::string weightKey(BlockType kind);
};

}  // namespace carom
