/*
 * Places the target between two stored points; when currentCurve gives none for a switched-off
 * direction, the target stays where it is.
 */
#include "ui/animation/SimpleAnimationMoveToWorldPosition.h"

#include "engine/scheduling/AnimationHelper.h"

namespace carom {

void SimpleAnimationMoveToWorldPosition::moveToTime(float time) {
  Transform* target = targetTransform.get();
  const AnimationCurve* curve = currentCurve();
  if (target == nullptr || curve == nullptr) return;
  target->setPosition(AnimationHelper::lerpNoClamp(startPoint, endPoint, curve->evaluate(time)));
}

}  // namespace carom
