#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/canvas/Image.h"
#include "platform/core/Ref.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// A vector-sprite interface image's alpha by curve, its other channels kept; fewer than two keys leave it alone.
class SimpleAnimationSVGAlpha : public SimpleAnimation {
 public:
  Ref<Image> targetImage;
  AnimationCurve alpha;

  void moveToTime(float time) override;

 private:
  int alphaKeysLength = -1;
};

}  // namespace carom
