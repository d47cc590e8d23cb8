#pragma once

#include <string>

#include "platform/animation/AnimationCurve.h"
#include "ui/animation/SimpleAnimationSVGRendererMaterialFloat.h"

namespace carom {

// Fades a vector sprite through its material's alpha by curve.
class SimpleAnimationSVGRendererMaterialAlpha : public SimpleAnimationSVGRendererMaterialFloat {
 public:
  AnimationCurve alpha;
  std::string alphaKey = "_Alpha";

  void moveToTime(float time) override { writeFloat(alpha, alphaKey, time); }
};

}  // namespace carom
