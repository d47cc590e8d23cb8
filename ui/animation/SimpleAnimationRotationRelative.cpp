#include "ui/animation/SimpleAnimationRotationRelative.h"

namespace carom {

void SimpleAnimationRotationRelative::start() {
  if (Transform* target = targetTransform.get()) baseRotation = target->localRotation();
}

void SimpleAnimationRotationRelative::moveToTime(float time) {
  Transform* target = targetTransform.get();
  if (target != nullptr && animates(zRotation, zRotationKeysLength)) {
    target->setLocalRotation(baseRotation + zRotation.evaluate(time));
  }
}

}  // namespace carom
