#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/canvas/Image.h"
#include "platform/core/Ref.h"
#include "platform/render/Rgba.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// An interface image's colour from color01 to color02 by lerpCurve (the factor clamped to 0..1).
class SimpleAnimationColorLerp : public SimpleAnimation {
 public:
  Ref<Image> targetImage;
  Rgba color01 = Rgba::white();
  Rgba color02 = Rgba::white();
  AnimationCurve lerpCurve;

  void moveToTime(float time) override;

 private:
  int lerpCurveKeysLength = -1;
};

}  // namespace carom
