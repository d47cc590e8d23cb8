#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/canvas/Image.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// An interface image shows defaultSVGImage while activationCurve is below 0.5 and swapSVGImage from
// there, assigned only on a change; snapping to the front assigns the default first.
class SimpleAnimationSVGUISwap : public SimpleAnimation {
 public:
  Ref<Image> targetImage;
  Sprite defaultSVGImage;
  Sprite swapSVGImage;
  AnimationCurve activationCurve;

  void moveToFront() override;
  void moveToTime(float time) override;

 private:
  int activationCurveKeysLength = -1;
  enum class Showing { Unknown, Default, Swap };
  void show(Showing picture);

  Showing showing = Showing::Unknown;
};

}  // namespace carom
