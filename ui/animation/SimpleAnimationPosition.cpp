/*
 * Writes a whole position on each call, built from curve values and a cached position.
 */
#include "ui/animation/SimpleAnimationPosition.h"

namespace carom {

void SimpleAnimationPosition::moveToTime(float time) {
  Transform* target = targetTransform.get();
  if (target == nullptr) return;
  // The -1 lasts until a call finds a target, so the starting position is read once, as soon as
  // there is one.
  if (xOffsetKeysLength == -1) {
    xOffsetKeysLength = static_cast<int>(xOffset.length());
    yOffsetKeysLength = static_cast<int>(yOffset.length());
    pos = target->localPosition();
  }
  if (xOffsetKeysLength >= 2) pos.x = xOffset.evaluate(time);
  if (yOffsetKeysLength >= 2) pos.y = yOffset.evaluate(time);
  target->setLocalPosition(pos);
}

}  // namespace carom
