#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// A uniform scale pop by a forward and a reverse curve; with deactivateAuto the target hides in
// the call where its scale falls to scaleThreshold or below and shows again when it rises past it.
class SimpleAnimationBoing : public SimpleAnimation {
 public:
  Ref<Transform> targetTransform;
  AnimationCurve scaleAllForward;
  AnimationCurve scaleAllReverse;
  bool deactivateAuto = true;
  float scaleThreshold = 0.05f;

  void setDirection(bool forward) override;
  void moveToTime(float time) override;

 private:
  bool forward_ = true;
  bool firstPass_ = true;
};

}  // namespace carom
