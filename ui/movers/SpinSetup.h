#pragma once

#include "platform/core/Vector.h"

namespace carom {

class Transform;

// What every spinner does on its first frame, and how it turns: objects turn in the plane, so the
// axis's z part is the share of the speed that shows (negative z turns the other way).
struct SpinSetup {
  static constexpr float kSpeedTweak = 0.1f;

  static void firstFrame(Transform* spun, Vector3& axis, float& speed, bool randomAxis, bool randomSpeed,
                         bool randomStart);
  static void turn(Transform* spun, Vector3 axis, float degrees, bool spaceSelf);
  static void setWorldAngle(Transform* spun, Vector3 axis, float degrees);
  // ±10 % of the speed.
  static float tweakedSpeed(float speed);
};

}  // namespace carom
