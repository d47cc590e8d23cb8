/*
 * Sets only the image's alpha from the curve; without a target the curve isn't evaluated.
 */
#include "ui/animation/SimpleAnimationSVGAlpha.h"

namespace carom {

void SimpleAnimationSVGAlpha::moveToTime(float time) {
  Image* target = targetImage.get();
  if (target != nullptr && animates(alpha, alphaKeysLength)) target->color.a = alpha.evaluate(time);
}

}  // namespace carom
