#pragma once

#include "platform/core/Component.h"
#include "playfield/director/ShakeParams.h"

namespace carom {

// Shakes the gameplay camera at a moment of a clip ("ShakeShake" with ShakeParams).
class AnimationEventScreenShake : public Component {
 public:
  static constexpr float kWeak = 2.0f;
  static constexpr float kMedium = 3.0f;
  static constexpr float kHeavy = 5.0f;

  void triggerWeakShakeFromAnimation(float duration) { doShake({kWeak, duration}); }
  void triggerMediumShakeFromAnimation(float duration) { doShake({kMedium, duration}); }
  void triggerHeavyShakeFromAnimation(float duration) { doShake({kHeavy, duration}); }
  void doShake(ShakeParams shakeParams);

 protected:
  void awake() override;
};

}  // namespace carom
