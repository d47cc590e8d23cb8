#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// Absolute local rotation about z by curve; fewer than two keys leave it alone.
class SimpleAnimationRotation : public SimpleAnimation {
 public:
  Ref<Transform> targetTransform;
  AnimationCurve zRotation;

  void moveToTime(float time) override;

 private:
  int zRotationKeysLength = -1;
};

}  // namespace carom
