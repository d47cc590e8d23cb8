#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// Scales the base scale (taken when the track is enabled and at its first call) by scaleAll on
// every axis. A curve without keys enough is a configuration fault, logged on every call.
class SimpleAnimationScaleRelative : public SimpleAnimation {
 public:
  Ref<Transform> targetTransform;
  AnimationCurve scaleAll;
  Vector3 initialScale = Vector3::one();

  void moveToTime(float time) override;

 protected:
  void onEnable() override;

 private:
  void captureBase();

  int scaleAllKeysLength = -1;
};

}  // namespace carom
