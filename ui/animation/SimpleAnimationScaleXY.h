#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// Local x and y scale by their own curves; an axis without keys, and z, keep their current value.
class SimpleAnimationScaleXY : public SimpleAnimation {
 public:
  Ref<Transform> targetTransform;
  AnimationCurve xScale;
  AnimationCurve yScale;

  void moveToTime(float time) override;

 private:
  int xScaleKeysLength = -1;
  int yScaleKeysLength = -1;
};

}  // namespace carom
