/*
 * Copies the curve's value at the given time into the image's alpha, without clamping it here.
 */
#include "ui/animation/SimpleAnimationRawImageAlpha.h"

namespace carom {

void SimpleAnimationRawImageAlpha::moveToTime(float time) {
  RawImage* target = targetImage.get();
  if (target != nullptr && animates(alpha, alphaKeysLength)) target->color.a = alpha.evaluate(time);
}

}  // namespace carom
