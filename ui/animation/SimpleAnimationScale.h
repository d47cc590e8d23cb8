#pragma once

#include "platform/animation/AnimationCurve.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// Uniform local scale of its own object by scaleAll; (1, 1, 1) when the curve has fewer than two keys.
class SimpleAnimationScale : public SimpleAnimation {
 public:
  AnimationCurve scaleAll;

  void moveToTime(float time) override;
  void testButton();

 private:
  int scaleAllKeysLength = -1;
};

}  // namespace carom
