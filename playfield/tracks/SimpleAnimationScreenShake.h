#pragma once

#include "platform/core/Vector.h"
#include "playfield/director/ShakeParams.h"
#include "ui/animation/SimpleAnimation.h"
#include "ui/animation/SimpleAnimationTriggerRule.h"

namespace carom {

// Shakes the gameplay camera when the play passes a trigger time: "ShakeShake" with the strength and
// duration of shakeParamValues. Snapping to the front never shakes.
class SimpleAnimationScreenShake : public SimpleAnimation {
 public:
  SimpleAnimationTriggerRule rule;
  // Strength and duration in seconds.
  Vector2 shakeParamValues{0.25f, 0.75f};
  ShakeParams shakeParams;

  void setDirection(bool forward) override { rule.setDirection(forward); }
  void moveToFront() override {}
  void moveToTime(float time) override;

 private:
  void shake();
};

}  // namespace carom
