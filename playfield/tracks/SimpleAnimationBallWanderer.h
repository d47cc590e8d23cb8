#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// A waiting ball's sideways drift: each start draws a way and a speed, the ball turns round past
// maxXExtent either side, and it stands still while gameplay is paused. The time is not used.
class SimpleAnimationBallWanderer : public SimpleAnimation {
 public:
  Ref<Transform> targetTransform;
  float xMoveSpeedMax = 0.3f;
  float maxXExtent = 8.0f;
  int direction = 1;
  float xMoveSpeed = 0.0f;

  void setDirection(bool forward) override;
  void moveToTime(float time) override;
};

}  // namespace carom
