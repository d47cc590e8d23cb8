#pragma once

#include <string_view>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// Base of the tracks that drive one float of a vector-sprite renderer's material: at first use
// the renderer gets its own copy of the material (one per renderer), which the curve then writes.
class SimpleAnimationSVGRendererMaterialFloat : public SimpleAnimation {
 public:
  Ref<SpriteRenderer> targetRenderer;

 protected:
  void writeFloat(const AnimationCurve& curve, std::string_view property, float time);

 private:
  int curveKeysLength = -1;
};

}  // namespace carom
