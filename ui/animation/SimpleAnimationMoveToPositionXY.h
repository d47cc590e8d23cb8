#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// World x and y from one transform's position to another's, each by its own curve; z kept. Plays
// the same both ways.
class SimpleAnimationMoveToPositionXY : public SimpleAnimation {
 public:
  Ref<Transform> targetTransform;
  Ref<Transform> startPoint;
  Ref<Transform> endPoint;
  AnimationCurve xMovementCurve = AnimationCurve::linear();
  AnimationCurve yMovementCurve = AnimationCurve::linear();

  void moveToTime(float time) override;
};

}  // namespace carom
