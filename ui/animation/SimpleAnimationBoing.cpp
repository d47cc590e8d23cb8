/*
 * Picks a curve by direction and writes its value to all three scale axes.
 */
#include "ui/animation/SimpleAnimationBoing.h"

#include "platform/core/GameObject.h"

namespace carom {

void SimpleAnimationBoing::setDirection(bool forward) {
  forward_ = forward;
  if (Transform* target = targetTransform.get()) target->gameObject()->setActive(true);
  firstPass_ = true;
}

void SimpleAnimationBoing::moveToTime(float time) {
  Transform* target = targetTransform.get();
  if (target == nullptr) return;
  const AnimationCurve& curve = forward_ ? scaleAllForward : scaleAllReverse;
  // A curve with fewer than two keys holds the scale at 1.
  const float value = curve.length() < 2 ? 1.0f : curve.evaluate(time);
  // Skipped on the first call after setDirection, when the current scale is still the previous
  // play's. Later, with a threshold of 0.05, a step from 0.04 to 0.06 activates the object.
  if (deactivateAuto && !firstPass_) {
    const float current = target->localScale().x;
    if (current < scaleThreshold && value >= scaleThreshold) target->gameObject()->setActive(true);
    if (current > scaleThreshold && value <= scaleThreshold) target->gameObject()->setActive(false);
  }
  firstPass_ = false;
  target->setLocalScale({value, value, value});
}

}  // namespace carom
