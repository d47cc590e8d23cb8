#pragma once

namespace carom {

// One frame of a bar easing toward its target: the speed (fill per second) blends from minVelocity
// to maxVelocity by the distance still to go, so a far target moves fast and a near one slowly.
// Never overshoots.
class FillEaser {
 public:
  static float step(float fill, float target, float minVelocity, float maxVelocity, float deltaTime);
};

}  // namespace carom
