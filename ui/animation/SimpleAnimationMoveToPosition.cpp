/*
 * Reads both end transforms on every call, so the path follows them if they move during a play. A
 * curve value of 1.1 lands a tenth of the distance past the end.
 */
#include "ui/animation/SimpleAnimationMoveToPosition.h"

#include "engine/scheduling/AnimationHelper.h"

namespace carom {

void SimpleAnimationMoveToPosition::moveToTime(float time) {
  Transform* target = targetTransform.get();
  Transform* start = startPoint.get();
  Transform* end = endPoint.get();
  const AnimationCurve* curve = currentCurve();
  if (target == nullptr || start == nullptr || end == nullptr || curve == nullptr) return;
  target->setPosition(AnimationHelper::lerpNoClamp(start->position(), end->position(), curve->evaluate(time)));
}

}  // namespace carom
