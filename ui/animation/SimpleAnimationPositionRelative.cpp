/*
 * Adds curve values to a captured base: enabling and setting a direction both go through
 * captureBase, and moveToTime then writes the sum.
 */
#include "ui/animation/SimpleAnimationPositionRelative.h"

namespace carom {

void SimpleAnimationPositionRelative::onEnable() { captureBase(); }

void SimpleAnimationPositionRelative::setDirection(bool /*forward*/) { captureBase(); }

void SimpleAnimationPositionRelative::captureBase() {
  resolveOwnTarget(targetTransform);
  Transform* target = targetTransform.get();
  if (target == nullptr) return;
  // With the flag off only initialPos is frozen; pos is still refreshed below.
  if (updateBasePositionEveryEnable || !isInitialPositionSet) {
    initialPos = target->localPosition();
    isInitialPositionSet = true;
  }
  pos = target->localPosition();
}

void SimpleAnimationPositionRelative::moveToTime(float time) {
  if (xOffsetKeysLength == -1) resolveOwnTarget(targetTransform);
  Transform* target = targetTransform.get();
  if (target == nullptr) return;
  // With a base x of 10, a curve value of -3 gives 7, and repeated calls don't accumulate.
  if (animates(xOffset, xOffsetKeysLength)) pos.x = initialPos.x + xOffset.evaluate(time);
  if (animates(yOffset, yOffsetKeysLength)) pos.y = initialPos.y + yOffset.evaluate(time);
  target->setLocalPosition(pos);
}

}  // namespace carom
