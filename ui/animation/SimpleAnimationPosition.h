#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// Absolute local x and y of the target by curves of time. An axis whose curve has fewer than two
// keys, and z, keep the value they had at the first call, undoing later moves by others.
class SimpleAnimationPosition : public SimpleAnimation {
 public:
  Ref<Transform> targetTransform;
  AnimationCurve xOffset;
  AnimationCurve yOffset;

  void moveToTime(float time) override;

 private:
  int xOffsetKeysLength = -1;
  int yOffsetKeysLength = -1;
  Vector3 pos;
};

}  // namespace carom
