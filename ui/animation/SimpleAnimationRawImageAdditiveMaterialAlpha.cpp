/*
 * Turns a curve value into a blend written as the image's colour.
 */
#include "ui/animation/SimpleAnimationRawImageAdditiveMaterialAlpha.h"

#include <algorithm>

namespace carom {

void SimpleAnimationRawImageAdditiveMaterialAlpha::moveToTime(float time) {
  RawImage* image = targetImage.get();
  if (image == nullptr) return;
  if (animates(alpha, alphaKeysLength)) {
    // The clamp stops overshoot: a curve value of 1.2 gives plain colour, 0.5 the halfway mix.
    image->color = Rgba::lerp(Rgba::black(), colour, std::clamp(alpha.evaluate(time), 0.0f, 1.0f));
  }
}

}  // namespace carom
