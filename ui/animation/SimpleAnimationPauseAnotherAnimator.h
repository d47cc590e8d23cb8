#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// Runs another driver while pauseCurve is above 0.5 (started forward from where it stands) and
// stops it at its front otherwise.
class SimpleAnimationPauseAnotherAnimator : public SimpleAnimation {
 public:
  Ref<SimpleAnimator> targetAnimator;
  AnimationCurve pauseCurve;

  void moveToTime(float time) override;

 private:
  int pauseCurveKeysLength = -1;
};

}  // namespace carom
