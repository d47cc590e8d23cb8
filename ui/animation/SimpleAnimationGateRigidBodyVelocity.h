#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody2D.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// Scales a body's velocity by lerpCurve on every call, so the factor compounds frame by frame.
class SimpleAnimationGateRigidBodyVelocity : public SimpleAnimation {
 public:
  Ref<Rigidbody2D> targetRigidbody;
  AnimationCurve lerpCurve;

  void moveToTime(float time) override;

 private:
  int lerpCurveKeysLength = -1;
};

}  // namespace carom
