#pragma once

#include <vector>

namespace carom {

class PooledBlock;

// Counts of the level objective taken from the board.
class ObjectiveTally {
 public:
  // What clearing every block takes: each solid block, and once more for a solid block held inside
  // a jelly or hermit, which has to be destroyed too.
  static int clearAllTotal(const std::vector<PooledBlock*>& blocksToCome);
};

}  // namespace carom
