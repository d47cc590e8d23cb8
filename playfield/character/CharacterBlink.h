#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class SimpleAnimator;

// Makes the character blink now and then: the blink tween plays, and the next blink comes a random
// time later (the cosmetic random source, not the seeded one).
class CharacterBlink : public Component {
 public:
  Ref<SimpleAnimator> blinkAnimator;
  float blinkIntervalMin = 0.7f;
  float blinkIntervalMax = 1.5f;
  bool blinking = false;
  // Seconds to the next blink; the first comes in the first frame.
  float blinkInterval = 0.0f;

  void pauseBlinking(bool pause);
  bool paused() const { return paused_; }

 protected:
  void onEnable() override;
  void update() override;

 private:
  void blink();

  bool paused_ = false;
};

}  // namespace carom
