/*
 * Turns a curve into a run or stop state for another driver.
 */
#include "ui/animation/SimpleAnimationPauseAnotherAnimator.h"

#include "ui/animation/SimpleAnimator.h"

namespace carom {

void SimpleAnimationPauseAnotherAnimator::moveToTime(float time) {
  SimpleAnimator* target = targetAnimator.get();
  if (target == nullptr || !animates(pauseCurve, pauseCurveKeysLength)) return;
  const bool run = pauseCurve.evaluate(time) > 0.5f;
  // Checking the driver's state first avoids restarting it on every call; a value of exactly 0.5
  // counts as stop.
  if (run && !target->animationIsPlaying()) target->restartAnimation(true, nullptr);
  if (!run && target->animationIsPlaying()) target->stopAndMoveToFront();
}

}  // namespace carom
