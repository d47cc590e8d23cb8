/*
 * Places the target from two curves, with the sideways reach set by SetUpEndPoint.
 */
#include "ui/animation/SimpleAnimationFollowBallDeath.h"

#include "engine/random/CosmeticRandom.h"

namespace carom {

void SimpleAnimationFollowBallDeath::SetUpEndPoint() { endPoint = CosmeticRandom::range(endPointA, endPointB); }

void SimpleAnimationFollowBallDeath::moveToTime(float time) {
  Transform* target = targetTransform.get();
  if (target == nullptr) return;
  Vector3 position = target->localPosition();
  // With an endPoint of 0.5, a curve value of 0.5 gives x 0.25; an endPoint still at 0 holds x at
  // 0.
  if (animates(xOffset, xOffsetKeysLength)) position.x = endPoint * xOffset.evaluate(time);
  if (animates(yOffset, yOffsetKeysLength)) position.y = yOffset.evaluate(time);
  target->setLocalPosition(position);
}

}  // namespace carom
