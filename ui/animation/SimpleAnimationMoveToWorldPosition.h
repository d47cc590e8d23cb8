#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// Moves the target between two world points along movementCurve. A reverse play uses a straight
// one-second line instead (when both reverse switches are on), so a reverse longer than a second
// holds the end point until its last second. A direction whose switch is off leaves it alone.
class SimpleAnimationMoveToWorldPosition : public SimpleAnimation {
 public:
  Ref<Transform> targetTransform;
  Vector3 startPoint;
  Vector3 endPoint;
  AnimationCurve movementCurve = AnimationCurve::linear();
  bool playsForward = true;
  bool playsReverse = true;
  bool playsLinearInReverse = true;

  void setDirection(bool forward) override { currentDirectionForward = forward; }
  void moveToTime(float time) override;

 protected:
  // The curve of the current direction, or none when that direction does not move.
  const AnimationCurve* currentCurve() const;

  bool currentDirectionForward = true;
  const AnimationCurve linearMovementCurve = AnimationCurve::linear();
};

}  // namespace carom
