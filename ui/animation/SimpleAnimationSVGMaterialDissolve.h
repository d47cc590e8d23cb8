#pragma once

#include <string>

#include "platform/animation/AnimationCurve.h"
#include "ui/animation/SimpleAnimationSVGRendererMaterialFloat.h"

namespace carom {

// Dissolves a vector sprite through its material's cut-off by curve.
class SimpleAnimationSVGMaterialDissolve : public SimpleAnimationSVGRendererMaterialFloat {
 public:
  AnimationCurve materialDissolveCurve;
  std::string cutOffKey = "_CutOff";

  void moveToTime(float time) override { writeFloat(materialDissolveCurve, cutOffKey, time); }
};

}  // namespace carom
