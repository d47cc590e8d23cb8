/*
 * Counts frame time down to the next blink and picks a new random wait only when the blink tween
 * reports its end, so one blink can't start inside another.
 */
#include "playfield/character/CharacterBlink.h"

#include "engine/random/CosmeticRandom.h"
#include "platform/core/Time.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {

void CharacterBlink::onEnable() {
  if (SimpleAnimator* tween = blinkAnimator.get()) tween->moveToFront();
}

void CharacterBlink::update() {
  if (blinking || paused_ || !blinkAnimator) return;
  blinkInterval -= Time::deltaTime();
  if (blinkInterval < 0.0f) blink();
}

void CharacterBlink::blink() {
  blinking = true;
  // The tween's callback may come after this component has gone, so it holds a Ref and checks it.
  const Ref<CharacterBlink> self(this);
  blinkAnimator->goForward([self] {
    CharacterBlink* blinker = self.get();
    if (blinker == nullptr) return;
    blinker->blinking = false;
    blinker->blinkInterval = CosmeticRandom::range(blinker->blinkIntervalMin, blinker->blinkIntervalMax);
  });
}

// Sunglasses cover the eyes: the tween holds where it is.
void CharacterBlink::pauseBlinking(bool pause) {
  paused_ = pause;
  if (SimpleAnimator* tween = blinkAnimator.get()) tween->pause(pause);
}

}  // namespace carom
