/*
 * Interpolates the two axes separately, so unlike curves bend the path: x can be halfway while y
 * is a quarter of the way. The current position is read first so that z survives the write.
 */
#include "ui/animation/SimpleAnimationMoveToPositionXY.h"

#include "engine/scheduling/AnimationHelper.h"

namespace carom {

void SimpleAnimationMoveToPositionXY::moveToTime(float time) {
  Transform* target = targetTransform.get();
  Transform* start = startPoint.get();
  Transform* end = endPoint.get();
  if (target == nullptr || start == nullptr || end == nullptr) return;
  Vector3 position = target->position();
  position.x = AnimationHelper::lerpNoClamp(start->position().x, end->position().x, xMovementCurve.evaluate(time));
  position.y = AnimationHelper::lerpNoClamp(start->position().y, end->position().y, yMovementCurve.evaluate(time));
  target->setPosition(position);
}

}  // namespace carom
