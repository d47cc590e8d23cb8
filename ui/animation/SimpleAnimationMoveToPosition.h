#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "ui/animation/SimpleAnimationLinearReverseMove.h"

namespace carom {

// Moves the target between the current world positions of two transforms along the movement
// curve, with a linear reverse.
class SimpleAnimationMoveToPosition : public SimpleAnimationLinearReverseMove {
 public:
  Ref<Transform> targetTransform;
  Ref<Transform> startPoint;
  Ref<Transform> endPoint;

  void moveToTime(float time) override;
};

}  // namespace carom
