/*
 * Sets the alpha of the renderer's own colour from the curve, leaving its material's properties
 * alone.
 */
#include "ui/animation/SimpleAnimationSVGRendererAlpha.h"

namespace carom {

void SimpleAnimationSVGRendererAlpha::moveToTime(float time) {
  SpriteRenderer* target = targetRenderer.get();
  if (target != nullptr && animates(alpha, alphaKeysLength)) target->color.a = alpha.evaluate(time);
}

}  // namespace carom
