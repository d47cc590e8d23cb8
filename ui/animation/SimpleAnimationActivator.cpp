/*
 * Reads the curve on each move and calls setActive only when the target's own flag differs.
 */
#include "ui/animation/SimpleAnimationActivator.h"

namespace carom {

void SimpleAnimationActivator::moveToTime(float time) {
  GameObject* target = targetObject.get();
  if (target == nullptr) return;
  const bool active = activationCurve.evaluate(time) > 0.5f;
  if (target->activeSelf() != active) target->setActive(active);
}

}  // namespace carom
