#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// The sand block's end: the block dissolves through its material's cut-off while the waterfall's
// base and top cut-offs and alpha run by their curves, each renderer on its own material copy.
class SimpleAnimationSepcialSandWaterfall : public SimpleAnimation {
 public:
  Ref<SpriteRenderer> sandBlockRenderer;
  Ref<MeshRenderer> sandWaterfallRenderer;
  AnimationCurve blockDissolveCurve;
  AnimationCurve sandWaterfallBaseCutOff;
  AnimationCurve sandWaterfallTopCutOff;
  AnimationCurve sandWaterfallAlpha;

  void moveToTime(float time) override;

 private:
  int blockDissolveCurveKeysLength = -1;
  int sandWaterfallBaseCutOffKeysLength = -1;
  int sandWaterfallTopCutOffKeysLength = -1;
  int sandWaterfallAlphaKeysLength = -1;
};

}  // namespace carom
