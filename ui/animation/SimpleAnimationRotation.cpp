/*
 * Writes the curve's value straight in as the target's rotation.
 */
#include "ui/animation/SimpleAnimationRotation.h"

namespace carom {

void SimpleAnimationRotation::moveToTime(float time) {
  // Done while the key count is unset, before the target is read.
  if (zRotationKeysLength == -1) resolveOwnTarget(targetTransform);
  Transform* target = targetTransform.get();
  if (target != nullptr && animates(zRotation, zRotationKeysLength)) target->setLocalRotation(zRotation.evaluate(time));
}

}  // namespace carom
