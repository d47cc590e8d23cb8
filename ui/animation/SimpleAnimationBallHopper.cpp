/*
 * Rebuilds the target's local pose from the captured one on each call, so no offset builds up
 * between calls.
 */
#include "ui/animation/SimpleAnimationBallHopper.h"

namespace carom {

void SimpleAnimationBallHopper::moveToTime(float time) {
  Transform* target = targetTransform.get();
  if (target == nullptr) return;
  // The y key count doubles as the not-yet-captured mark, so the capture must come before animates
  // receives it below.
  if (yOffsetKeysLength == -1) {
    capturedPosition = target->localPosition();
    capturedScale = target->localScale();
  }
  Vector3 position = capturedPosition;
  if (animates(yOffset, yOffsetKeysLength)) position.y = yOffset.evaluate(time);
  target->setLocalPosition(position);
  if (isSuperWumble) return;
  Vector3 scale = capturedScale;
  if (animates(xScale, xScaleKeysLength)) scale.x = xScale.evaluate(time);
  if (animates(yScale, yScaleKeysLength)) scale.y = yScale.evaluate(time);
  target->setLocalScale(scale);
}

}  // namespace carom
