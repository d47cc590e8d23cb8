#pragma once

#include <memory>

#include "platform/core/Vector.h"

namespace carom {

struct AnimatorController;
class Physics2DBall;

// The launcher's pooled ball: body and collider on the ball layers, the ball and bomb graphics
// under a scalar, the speed trail, the particle effects, the capture bubble, the effect animator
// and the super ball's flash. Built inactive.
class BallTemplate {
 public:
  static Physics2DBall* build(Vector3 position);
  // The ball's effect states: reset, powered up, randomized, and the super ball's hit flash.
  static std::shared_ptr<const AnimatorController> effectAnimations();
};

}  // namespace carom
