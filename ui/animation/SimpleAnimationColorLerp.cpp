/*
 * Blends the image's colour on each call: a factor of 0.25 gives a quarter of the way to color02.
 */
#include "ui/animation/SimpleAnimationColorLerp.h"

#include <algorithm>

namespace carom {

void SimpleAnimationColorLerp::moveToTime(float time) {
  Image* image = targetImage.get();
  if (image == nullptr || !animates(lerpCurve, lerpCurveKeysLength)) return;
  image->color = Rgba::lerp(color01, color02, std::clamp(lerpCurve.evaluate(time), 0.0f, 1.0f));
}

}  // namespace carom
