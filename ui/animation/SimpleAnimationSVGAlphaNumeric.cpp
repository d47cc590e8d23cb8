#include "ui/animation/SimpleAnimationSVGAlphaNumeric.h"

#include <algorithm>

namespace carom {

void SimpleAnimationSVGAlphaNumeric::moveToTime(float time) {
  // A track of no length stands at its end.
  const float progress = duration > 0.0f ? std::clamp(time / duration, 0.0f, 1.0f) : 1.0f;
  const float value = startAlpha + (endAlpha - startAlpha) * progress;
  if (SpriteRenderer* renderer = targetRenderer.get()) {
    renderer->color.a = value;
  } else if (Image* image = targetImage.get()) {
    image->color.a = value;
  }
}

}  // namespace carom
