#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/canvas/RawImage.h"
#include "platform/core/Ref.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// A raw image's alpha by curve, its other channels kept; fewer than two keys leave it alone.
class SimpleAnimationRawImageAlpha : public SimpleAnimation {
 public:
  Ref<RawImage> targetImage;
  AnimationCurve alpha;

  void moveToTime(float time) override;

 private:
  int alphaKeysLength = -1;
};

}  // namespace carom
