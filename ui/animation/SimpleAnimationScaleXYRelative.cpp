/*
 * Keeps a base scale and writes its x and y multiplied by the curves.
 */
#include "ui/animation/SimpleAnimationScaleXYRelative.h"

namespace carom {

void SimpleAnimationScaleXYRelative::onEnable() { captureBase(); }

void SimpleAnimationScaleXYRelative::captureBase() {
  resolveOwnTarget(targetTransform);
  if (Transform* target = targetTransform.get()) initialScale = target->localScale();
}

void SimpleAnimationScaleXYRelative::moveToTime(float time) {
  // While the x key count is unset, the base comes from the target, replacing one given earlier
  // through SetInitialScale.
  if (xScaleKeysLength == -1) captureBase();
  Transform* target = targetTransform.get();
  if (target == nullptr) return;
  Vector3 scale = target->localScale();
  // A base x of 2 and a curve value of 1.5 give 3 on every call, since the current scale isn't a
  // factor.
  if (animates(xScale, xScaleKeysLength)) scale.x = initialScale.x * xScale.evaluate(time);
  if (animates(yScale, yScaleKeysLength)) scale.y = initialScale.y * yScale.evaluate(time);
  target->setLocalScale(scale);
}

}  // namespace carom
