#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// Swaps a vector-sprite renderer's picture (and, when doSwapSortingOrder is set, its sorting order)
// as activationCurve crosses 0.5, assigning only on a change; snapping to the front restores the
// default sorting order.
class SimpleAnimationSVGSwap : public SimpleAnimation {
 public:
  Ref<SpriteRenderer> targetRenderer;
  Sprite defaultSVGImage;
  Sprite swapSVGImage;
  AnimationCurve activationCurve;
  bool doSwapSortingOrder = false;
  int defaultSortingOrder = 0;
  int swapSortingOrder = 0;

  void moveToFront() override;
  void moveToTime(float time) override;
  // Shows a picture at once, outside the swap.
  void swapSVG(const Sprite& asset);
  bool hasSwapped() const { return hasSwapped_; }

 private:
  int activationCurveKeysLength = -1;
  bool hasSwapped_ = false;
};

}  // namespace carom
