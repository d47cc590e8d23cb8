#pragma once

#include "playfield/balls/CollisionDelegate.h"

namespace carom {

// A block the ball flies through and leaves in a random direction; it never takes damage from
// the pass.
class RandomizerCollisionDelegate : public CollisionDelegate {
 public:
  void handleTrigger(Collider2D* collider) override;
};

}  // namespace carom
