#pragma once

#include <functional>
#include <vector>

#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class BlockLayout;

// Moves the presented blocks one row: every block is prepared, handed the move's progress each
// frame for rowAdvanceTime (finalRowAdvanceTime when a solid block stands in the last row), then
// every row is updated before any block is told the move is over.
class BlockRowMotion : public Component {
 public:
  static constexpr float rowAdvanceTime = 0.35f;
  static constexpr float finalRowAdvanceTime = 0.65f;

  static float advanceTimeFor(const std::vector<BlockLayout*>& blocks);
  // direction +1 moves down, -1 up; the completion runs once every block has finished.
  void move(std::vector<BlockLayout*> blocks, int direction, std::function<void()> completion);
  bool isMoving() const { return moving_; }

 private:
  bool moving_ = false;
};

}  // namespace carom
