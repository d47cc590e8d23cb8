#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// Local rotation about z by curve, added to the rotation the target had on the track's first frame (or first call).
class SimpleAnimationRotationRelative : public SimpleAnimation {
 public:
  Ref<Transform> targetTransform;
  AnimationCurve zRotation;

  void moveToTime(float time) override;

 protected:
  void start() override;

 private:
  void captureBase();

  int zRotationKeysLength = -1;
  float baseRotation = 0.0f;
  bool baseCaptured = false;
};

}  // namespace carom
