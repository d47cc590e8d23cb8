#pragma once

#include "platform/core/Component.h"

namespace carom {

// A part that moves a block by itself: a slider carrying it along its row, a spinner turning it.
// The block holds it still while it jumps onto the character and changes its speed with every
// row move.
class BlockMover : public Component {
 public:
  virtual void pauseMovement(bool pause) = 0;
  // The rows moved one step: +1 down, toward the character, -1 back up.
  virtual void rowsDidMove(int direction) = 0;
};

}  // namespace carom
