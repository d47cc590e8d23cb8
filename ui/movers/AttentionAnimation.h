#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace carom {

// Bobs its object up and down along a curve to draw the eye, from the start each time it is enabled.
class AttentionAnimation : public Component {
 public:
  AnimationCurve yOffset;
  Vector3 position;
  float theTime = 0.0f;
  float speed = 1.0f;
  bool animationShouldPlay = true;

 protected:
  void onEnable() override;
  void update() override;
};

}  // namespace carom
