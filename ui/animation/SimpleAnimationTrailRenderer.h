#pragma once

#include <string>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/render/TrailRenderer.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// A trail's alpha (a float of its own material copy) and width multiplier by their curves.
class SimpleAnimationTrailRenderer : public SimpleAnimation {
 public:
  Ref<TrailRenderer> trailRenderer;
  std::string alphaVariable = "_Alpha";
  AnimationCurve alphaCurve;
  AnimationCurve widthCurve;

  void moveToTime(float time) override;

 private:
  int alphaCurveKeysLength = -1;
  int widthCurveKeysLength = -1;
};

}  // namespace carom
