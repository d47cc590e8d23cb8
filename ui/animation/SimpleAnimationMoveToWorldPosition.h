#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector.h"
#include "ui/animation/SimpleAnimationLinearReverseMove.h"

namespace carom {

// Moves the target between two world points (from the scene or set by code) along the movement
// curve, with a linear reverse.
class SimpleAnimationMoveToWorldPosition : public SimpleAnimationLinearReverseMove {
 public:
  Ref<Transform> targetTransform;
  Vector3 startPoint;
  Vector3 endPoint;

  void moveToTime(float time) override;
};

}  // namespace carom
