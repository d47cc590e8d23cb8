#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/core/Ref.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// A canvas group's alpha by curve; fewer than two keys leave it alone.
class SimpleAnimationCanvasGroupAlpha : public SimpleAnimation {
 public:
  Ref<CanvasGroup> canvasGroup;
  AnimationCurve alpha;

  void moveToTime(float time) override;

 private:
  int alphaKeysLength = -1;
};

}  // namespace carom
