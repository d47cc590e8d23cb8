#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// The target object is active exactly while activationCurve is above 0.5.
class SimpleAnimationActivator : public SimpleAnimation {
 public:
  Ref<GameObject> targetObject;
  AnimationCurve activationCurve;

  void moveToTime(float time) override;
};

}  // namespace carom
