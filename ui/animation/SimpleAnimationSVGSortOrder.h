#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// A renderer's sorting order by activationCurve, truncated toward zero.
class SimpleAnimationSVGSortOrder : public SimpleAnimation {
 public:
  Ref<Renderer> targetSVGRenderer;
  AnimationCurve activationCurve;

  void moveToTime(float time) override;

 private:
  int activationCurveKeysLength = -1;
};

}  // namespace carom
