#pragma once

#include <string>

#include "platform/animation/AnimationCurve.h"
#include "platform/canvas/Image.h"
#include "platform/core/Ref.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// A float property of the material an interface image already uses, by lerpCurve; an image without
// a material is left alone.
class SimpleAnimationSVGImageMaterialFloatLerp : public SimpleAnimation {
 public:
  Ref<Image> theSVGImage;
  std::string matVariable = "_Alpha";
  AnimationCurve lerpCurve;

  void moveToTime(float time) override;

 private:
  int lerpCurveKeysLength = -1;
};

}  // namespace carom
