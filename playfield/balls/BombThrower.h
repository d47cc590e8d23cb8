#pragma once

#include "platform/core/Component.h"

namespace carom {

class Physics2DBall;
class Transform;

// Makes the thrown bomb go off where it lands. The blast against the blocks belongs to the block
// explosions and is not wired yet: the explosion is logged and the throw ends as usual.
class BombThrower : public Component {
 public:
  float bombRadius = 2.5f;

  void explodeBombBall(Physics2DBall* theBall, Transform* hitTransform);
  void reset() { hasPlayedVoiceOver_ = false; }
  // Hides the bomb's aiming: its looping sound stops.
  void show(bool shown);
  bool hasPlayedVoiceOver() const { return hasPlayedVoiceOver_; }

 private:
  bool hasPlayedVoiceOver_ = false;
};

}  // namespace carom
