/*
 * Multiplies a stored base scale by the curve, so repeated calls don't compound.
 */
#include "ui/animation/SimpleAnimationScaleRelative.h"

#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"

namespace carom {

void SimpleAnimationScaleRelative::onEnable() { captureBase(); }

void SimpleAnimationScaleRelative::captureBase() {
  resolveOwnTarget(targetTransform);
  // Without a target, initialScale keeps the value it had.
  if (Transform* target = targetTransform.get()) initialScale = target->localScale();
}

void SimpleAnimationScaleRelative::moveToTime(float time) {
  // The count is still unset on the first move, so the base is taken again even if enabling
  // already took it.
  if (scaleAllKeysLength == -1) captureBase();
  if (!animates(scaleAll, scaleAllKeysLength)) {
    KDebug::LogError("[SimpleAnimationScaleRelative] Scale All curve on object named '" + name() +
                         "' doesn't have enough keys",
                     gameObject());
    return;
  }
  // A base of (2, 2, 1) at a curve value of 0.5 gives (1, 1, 0.5).
  if (Transform* target = targetTransform.get()) target->setLocalScale(initialScale * scaleAll.evaluate(time));
}

}  // namespace carom
