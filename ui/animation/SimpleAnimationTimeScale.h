#pragma once

#include "platform/animation/AnimationCurve.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// The game's time scale by lerpCurve: every driver's frame time follows, this one's too.
class SimpleAnimationTimeScale : public SimpleAnimation {
 public:
  AnimationCurve lerpCurve;

  void moveToTime(float time) override;

 private:
  int lerpCurveKeysLength = -1;
};

}  // namespace carom
