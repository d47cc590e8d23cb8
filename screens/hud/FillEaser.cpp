/*
 * Computes a single easing step from its arguments alone; the caller keeps the fill between
 * frames.
 */
#include "screens/hud/FillEaser.h"

#include <algorithm>
#include <cmath>

namespace carom {

float FillEaser::step(float fill, float target, float minVelocity, float maxVelocity, float deltaTime) {
  const float distance = std::abs(target - fill);
  // With velocities 0.2 and 1, a distance of 0.5 gives 0.6, so 0.1 seconds moves 0.06.
  const float speed = minVelocity + (maxVelocity - minVelocity) * std::clamp(distance, 0.0f, 1.0f);
  const float move = std::max(speed * deltaTime, 0.0f);
  if (move >= distance) return target;
  return fill + (target > fill ? move : -move);
}

}  // namespace carom
