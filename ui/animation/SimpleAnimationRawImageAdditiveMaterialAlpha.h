#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/canvas/RawImage.h"
#include "platform/core/Ref.h"
#include "platform/render/Rgba.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// Fades an additive raw image in and out through its colour: black (nothing added) to colour by
// the alpha curve. Fewer than two keys write the colour back unchanged.
class SimpleAnimationRawImageAdditiveMaterialAlpha : public SimpleAnimation {
 public:
  Ref<RawImage> targetImage;
  Rgba colour = Rgba::white();
  AnimationCurve alpha;

  void moveToTime(float time) override;

 private:
  int alphaKeysLength = -1;
};

}  // namespace carom
