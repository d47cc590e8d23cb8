/*
 * Holds the spin arithmetic as static functions that keep no state. firstFrame may replace the
 * caller's axis and speed through its references, and does so before the random starting turn,
 * which therefore uses the new axis.
 */
#include "ui/movers/SpinSetup.h"

#include <cmath>

#include "engine/random/CosmeticRandom.h"
#include "platform/core/Transform.h"

namespace carom {
namespace {

Vector3 randomUnitVector() {
  // Uniform on the sphere: z uniform in -1..1, the angle round it uniform.
  const float z = CosmeticRandom::range(-1.0f, 1.0f);
  const float angle = CosmeticRandom::range(0.0f, 6.2831853f);
  // The ring's radius at height z keeps the vector's length at 1: a z of 0.6 gives 0.8.
  const float ring = std::sqrt(1.0f - z * z);
  return {ring * std::cos(angle), ring * std::sin(angle), z};
}

}  // namespace

float SpinSetup::tweakedSpeed(float speed) {
  const float tweak = std::fabs(speed) * kSpeedTweak;
  return speed + CosmeticRandom::range(-tweak, tweak);
}

void SpinSetup::firstFrame(Transform* spun, Vector3& axis, float& speed, bool randomAxis, bool randomSpeed,
                           bool randomStart) {
  if (randomAxis) axis = randomUnitVector();
  if (randomSpeed) speed = tweakedSpeed(speed);
  if (randomStart) turn(spun, axis, CosmeticRandom::range(0.0f, 360.0f), true);
}

void SpinSetup::turn(Transform* spun, Vector3 axis, float degrees, bool spaceSelf) {
  // An axis z of -0.5 makes 10 degrees into -5; an axis with z 0 shows no turn at all.
  const float shown = degrees * axis.z;
  if (spaceSelf) {
    spun->rotate(shown);
  } else {
    spun->setRotation(spun->rotation() + shown);
  }
}

void SpinSetup::setWorldAngle(Transform* spun, Vector3 axis, float degrees) { spun->setRotation(degrees * axis.z); }

}  // namespace carom
