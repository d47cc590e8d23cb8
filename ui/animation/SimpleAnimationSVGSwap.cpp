/*
 * Remembers in hasSwapped_ which picture the curve last chose and touches the renderer only when
 * that choice flips.
 */
#include "ui/animation/SimpleAnimationSVGSwap.h"

namespace carom {

void SimpleAnimationSVGSwap::moveToFront() {
  // Runs before the flag is cleared, because the default picture is put back only while
  // hasSwapped_ is still true.
  moveToTime(0.0f);
  // Written even when doSwapSortingOrder is off.
  if (SpriteRenderer* renderer = targetRenderer.get()) renderer->sortingOrder = defaultSortingOrder;
  hasSwapped_ = false;
}

void SimpleAnimationSVGSwap::moveToTime(float time) {
  SpriteRenderer* renderer = targetRenderer.get();
  if (renderer == nullptr || !animates(activationCurve, activationCurveKeysLength)) return;
  const bool swap = activationCurve.evaluate(time) >= 0.5f;
  if (!swap && hasSwapped_) {
    renderer->sprite = defaultSVGImage;
    if (doSwapSortingOrder) renderer->sortingOrder = defaultSortingOrder;
    hasSwapped_ = false;
  } else if (swap && !hasSwapped_) {
    renderer->sprite = swapSVGImage;
    if (doSwapSortingOrder) renderer->sortingOrder = swapSortingOrder;
    hasSwapped_ = true;
  }
}

// Leaves hasSwapped_ as it was, so moveToTime replaces this picture only at its next change of
// state.
void SimpleAnimationSVGSwap::swapSVG(const Sprite& asset) {
  if (SpriteRenderer* renderer = targetRenderer.get()) renderer->sprite = asset;
}

}  // namespace carom
