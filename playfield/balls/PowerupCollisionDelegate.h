#pragma once

#include "platform/core/Ref.h"
#include "platform/particles/ParticleSystem.h"
#include "playfield/balls/CollisionDelegate.h"

namespace carom {

// The +1 powerup block: every ball passing through hits one harder for the rest of its flight. The
// block itself takes no damage from it; it vanishes at its next row move once it has powered a ball.
class PowerupCollisionDelegate : public CollisionDelegate {
 public:
  Ref<ParticleSystem> powerUpHitEffect;

  void handleTrigger(Collider2D* collider) override;
};

}  // namespace carom
