/*
 * Interpolates x and y separately between the two stored points, starting from the current
 * position to keep z.
 */
#include "ui/animation/SimpleAnimationMoveToWorldPositionXY.h"

#include "engine/scheduling/AnimationHelper.h"

namespace carom {

void SimpleAnimationMoveToWorldPositionXY::moveToTime(float time) {
  Transform* target = targetTransform.get();
  if (target == nullptr) return;
  Vector3 position = target->position();
  if (const AnimationCurve* curve = currentCurve()) {
    // currentCurve already gives x the linear curve in a linear reverse; y must switch with it to
    // keep the way back straight.
    const AnimationCurve& yCurve = inLinearReverse() ? linearMovementCurve : additionalAxisCurve;
    position.x = AnimationHelper::lerpNoClamp(startPoint.x, endPoint.x, curve->evaluate(time));
    position.y = AnimationHelper::lerpNoClamp(startPoint.y, endPoint.y, yCurve.evaluate(time));
  }
  target->setPosition(position);
}

}  // namespace carom
