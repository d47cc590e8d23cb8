/*
 * Works in degrees: one function turns two points into a signed direction, the other blends two
 * angles.
 */
#include "playfield/aim/AimAngles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace carom {

float angleBetweenVector2(Vector2 from, Vector2 to) {
  const Vector2 direction = to - from;
  const float length = direction.magnitude();
  if (length <= 0.0f) return 0.0f;
  // Rounding can push the ratio just past 1, where acos would give NaN.
  const float unsignedAngle =
      std::acos(std::clamp(direction.x / length, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
  return to.y < from.y ? -unsignedAngle : unsignedAngle;
}

float lerpAngle(float from, float to, float t) {
  // From 350 to 10, fmod gives -340, which becomes 20, so a t of 0.5 returns 360; the result is
  // not wrapped.
  float delta = std::fmod(to - from, 360.0f);
  if (delta < 0.0f) delta += 360.0f;
  if (delta > 180.0f) delta -= 360.0f;
  return from + delta * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace carom
