#pragma once

namespace carom {

// Surface response of a collider. Box2D mixes two surfaces as the larger bounciness and the
// geometric mean of the frictions, so a friction of 0 on the ball makes every contact slide.
struct PhysicsMaterial2D {
  float bounciness = 0.0f;
  float friction = 0.4f;
};

}  // namespace carom
