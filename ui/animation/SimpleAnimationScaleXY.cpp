/*
 * Reads the target's scale, replaces the animated axes and writes it back.
 */
#include "ui/animation/SimpleAnimationScaleXY.h"

namespace carom {

void SimpleAnimationScaleXY::moveToTime(float time) {
  Transform* target = targetTransform.get();
  if (target == nullptr) return;
  // Read afresh on each call, so changes made elsewhere to unanimated axes survive.
  Vector3 scale = target->localScale();
  if (animates(xScale, xScaleKeysLength)) scale.x = xScale.evaluate(time);
  if (animates(yScale, yScaleKeysLength)) scale.y = yScale.evaluate(time);
  target->setLocalScale(scale);
}

}  // namespace carom
