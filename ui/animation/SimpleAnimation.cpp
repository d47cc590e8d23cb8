/*
 * Lookup and bookkeeping shared by the tracks: finding the driver, judging a curve and settling
 * the target.
 */
#include "ui/animation/SimpleAnimation.h"

#include "ui/animation/SimpleAnimator.h"

namespace carom {

SimpleAnimator* SimpleAnimation::controllingAnimator() {
  if (SimpleAnimator* cached = myController.get()) return cached;
  // A missing driver is not remembered, so the next call searches again.
  myController = Ref<SimpleAnimator>(getComponent<SimpleAnimator>());
  return myController.get();
}

bool SimpleAnimation::animates(const AnimationCurve& curve, int& keysLength) {
  if (keysLength == -1) keysLength = static_cast<int>(curve.length());
  return keysLength >= 2;
}

void SimpleAnimation::resolveOwnTarget(Ref<Transform>& target) const {
  if (getMyTransform) target = Ref<Transform>(transform());
}

}  // namespace carom
