/*
 * Compares each incoming time with the previous one to detect a crossing, and play latches
 * hasPlayed_ until a snap clears it.
 */
#include "ui/animation/SimpleAnimationSound.h"

#include "platform/app/Application.h"
#include "ui/audio/SoundController.h"

namespace carom {

void SimpleAnimationSound::moveToFront() {
  if (triggerForward) hasPlayed_ = false;
  moveToTime(0.0f);
}

void SimpleAnimationSound::moveToEnd() {
  if (triggerReverse) hasPlayed_ = false;
  // The snap runs the same crossing test, so going forward a trigger at 0.98 still sounds when the
  // last frame was at 0.95.
  moveToTime(duration);
}

void SimpleAnimationSound::moveToTime(float time) {
  if (!Application::isPlaying()) return;
  if (!hasPlayed_) {
    if (animationPlayingForward && triggerForward && lastTime < forwardTrigger && time >= forwardTrigger) play();
    if (!animationPlayingForward && triggerReverse && lastTime > reverseTrigger && time <= reverseTrigger) play();
  }
  lastTime = time;
}

void SimpleAnimationSound::play() {
  hasPlayed_ = true;
  if (loopingSound) {
    SoundController::playLoopingEvent(soundKey, soundKey);
  } else {
    SoundController::playSoundEvent(soundKey);
  }
}

}  // namespace carom
