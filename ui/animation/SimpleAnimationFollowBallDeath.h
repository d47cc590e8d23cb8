#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// A follow ball's death flight: local x is endPoint times xOffset, local y is yOffset, z kept.
// SetUpEndPoint draws the end point between its two bounds before each flight.
class SimpleAnimationFollowBallDeath : public SimpleAnimation {
 public:
  Ref<Transform> targetTransform;
  AnimationCurve xOffset;
  AnimationCurve yOffset;
  float endPointA = -1.0f;
  float endPointB = 1.0f;
  float endPoint = 0.0f;

  void SetUpEndPoint();
  void moveToTime(float time) override;

 private:
  int xOffsetKeysLength = -1;
  int yOffsetKeysLength = -1;
};

}  // namespace carom
