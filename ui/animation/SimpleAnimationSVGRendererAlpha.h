#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// A vector-sprite renderer's alpha by curve, its other channels kept; fewer than two keys leave it alone.
class SimpleAnimationSVGRendererAlpha : public SimpleAnimation {
 public:
  Ref<SpriteRenderer> targetRenderer;
  AnimationCurve alpha;

  void moveToTime(float time) override;

 private:
  int alphaKeysLength = -1;
};

}  // namespace carom
