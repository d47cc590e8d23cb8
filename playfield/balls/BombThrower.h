#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"
#include "playfield/physics/PlayfieldPhysics.h"

namespace carom {

class Physics2DBall;
class Transform;

// Makes the thrown bomb go off where it lands: a moment later every block in the square of
// `bombRadius` around the point of impact takes the thrown bomb's damage, each block once.
class BombThrower : public Component {
 public:
  static constexpr float kBlastDelay = 0.15f;
  static constexpr const char* kSecondaryExplosion = "BLOCK_bomb_explosion_secondary";

  float bombRadius = 2.5f;
  std::uint32_t bombLayerMask = PlayfieldPhysics::kBlockMask;

  void explodeBombBall(Physics2DBall* theBall, Transform* hitTransform);
  void reset() { hasPlayedVoiceOver_ = false; }
  // Hides the bomb's aiming: its looping sound stops.
  void show(bool shown);
  bool hasPlayedVoiceOver() const { return hasPlayedVoiceOver_; }

 private:
  void blastBlocksAround(Vector3 at);

  bool hasPlayedVoiceOver_ = false;
};

}  // namespace carom
