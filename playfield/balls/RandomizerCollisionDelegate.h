#pragma once

#include "platform/core/Ref.h"
#include "playfield/balls/CollisionDelegate.h"

namespace carom {

class ParticleSystem;

// A block the ball flies through and leaves in a random direction; it never takes damage from
// the pass.
class RandomizerCollisionDelegate : public CollisionDelegate {
 public:
  Ref<ParticleSystem> randomizerHitEffect;

  void handleTrigger(Collider2D* collider) override;
};

}  // namespace carom
