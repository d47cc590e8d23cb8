/*
 * Moves the target first, then aims the steered part from where it now stands.
 */
#include "ui/animation/SimpleAnimationMissileProjectile.h"

#include <cmath>
#include <numbers>

#include "engine/scheduling/AnimationHelper.h"

namespace carom {

void SimpleAnimationMissileProjectile::moveToTime(float time) {
  if (Transform* target = targetTransform.get())
    target->setPosition(AnimationHelper::lerpNoClamp(startPoint, endPoint, movementCurve.evaluate(time)));
  Transform* steered = rotateTransfrom.get();
  if (steered == nullptr || time >= kSteeringEnds) return;
  const Vector3 toEnd = endPoint - steered->position();
  // On the end point there is no direction to face, so the heading stays.
  if (toEnd.x == 0.0f && toEnd.y == 0.0f) return;
  // An end point straight to the right gives 0 - 90 = -90 degrees, which turns the part's up side
  // to the right.
  steered->setRotation(std::atan2(toEnd.y, toEnd.x) * 180.0f / std::numbers::pi_v<float> - RotationOffset);
}

}  // namespace carom
