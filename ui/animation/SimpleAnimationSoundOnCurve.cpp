/*
 * Samples soundTiming at each time and uses hitTheThreshold as a latch, so one stay above the
 * threshold gives one sound.
 */
#include "ui/animation/SimpleAnimationSoundOnCurve.h"

#include "ui/audio/SoundController.h"

namespace carom {

void SimpleAnimationSoundOnCurve::moveToTime(float time) {
  if (quiet) return;
  if (soundTiming.evaluate(time) <= threshold) {
    hitTheThreshold = false;
  } else if (!hitTheThreshold) {
    hitTheThreshold = true;
    SoundController::playSoundEvent(soundKey, transform());
  }
}

}  // namespace carom
