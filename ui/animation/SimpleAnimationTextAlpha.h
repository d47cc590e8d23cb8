#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/canvas/Text.h"
#include "platform/core/Ref.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// A text's alpha by curve, its other channels kept; fewer than two keys leave it alone.
class SimpleAnimationTextAlpha : public SimpleAnimation {
 public:
  Ref<Text> targetText;
  AnimationCurve alpha;

  void moveToTime(float time) override;

 private:
  int alphaKeysLength = -1;
};

}  // namespace carom
