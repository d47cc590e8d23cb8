#include "ui/animation/SimpleAnimationRotationRelative.h"

namespace carom {

void SimpleAnimationRotationRelative::start() { captureBase(); }

void SimpleAnimationRotationRelative::captureBase() {
  Transform* target = targetTransform.get();
  if (baseCaptured || target == nullptr) return;
  baseRotation = target->localRotation();
  baseCaptured = true;
}

void SimpleAnimationRotationRelative::moveToTime(float time) {
  // A driver started in the track's first frame moves it before its start.
  captureBase();
  Transform* target = targetTransform.get();
  if (target != nullptr && animates(zRotation, zRotationKeysLength)) {
    target->setLocalRotation(baseRotation + zRotation.evaluate(time));
  }
}

}  // namespace carom
