#pragma once

#include "platform/core/Vector.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// An object (a star, a coin) flying in a straight line from `startPoint` to `endPoint` (world positions) over its
// driver's duration, easing out as it arrives.
class MoveToPositionTrack : public SimpleAnimation {
 public:
  Vector3 startPoint;
  Vector3 endPoint;

  void moveToTime(float time) override;
};

}  // namespace carom
