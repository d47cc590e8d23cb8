#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// Shows the first target and hides the second while activationCurve is above 0.5, and the other
// way round below.
class SimpleAnimationActivatorSwap : public SimpleAnimation {
 public:
  Ref<GameObject> targetObject01;
  Ref<GameObject> targetObject02;
  AnimationCurve activationCurve;

  void moveToTime(float time) override;

 private:
  int activationCurveKeysLength = -1;
};

}  // namespace carom
