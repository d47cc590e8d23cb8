#pragma once

#include <string>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// A float property of a renderer's material by lerpCurve, written on the renderer's own copy so
// renderers sharing the material are not touched.
class SimpleAnimationMaterialFloatLerp : public SimpleAnimation {
 public:
  Ref<Renderer> theRenderer;
  std::string matVariable = "_Alpha";
  AnimationCurve lerpCurve;

  void moveToTime(float time) override;

 private:
  int lerpCurveKeysLength = -1;
};

}  // namespace carom
