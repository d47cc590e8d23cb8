#pragma once

#include "platform/canvas/Image.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// Alpha from startAlpha to endAlpha in proportion to the time (no curve), on the renderer when one
// is set, else on the interface image.
class SimpleAnimationSVGAlphaNumeric : public SimpleAnimation {
 public:
  float startAlpha = 0.0f;
  float endAlpha = 1.0f;
  Ref<SpriteRenderer> targetRenderer;
  Ref<Image> targetImage;

  void moveToTime(float time) override;
};

}  // namespace carom
