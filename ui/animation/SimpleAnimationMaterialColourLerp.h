#pragma once

#include <string>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"
#include "platform/render/Rgba.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// A colour property of a renderer's material from startColour to endColour by lerpCurve (clamped),
// written on the renderer's own copy.
class SimpleAnimationMaterialColourLerp : public SimpleAnimation {
 public:
  Ref<Renderer> theRenderer;
  std::string matColourVariable = "_Color";
  Rgba startColour = Rgba::white();
  Rgba endColour = Rgba::white();
  AnimationCurve lerpCurve;

  void moveToTime(float time) override;

 private:
  int lerpCurveKeysLength = -1;
};

}  // namespace carom
