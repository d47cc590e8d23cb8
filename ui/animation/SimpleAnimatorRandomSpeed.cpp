/*
 * Draws a speed whenever the driver sets a direction, from the base and not the last speed, so
 * tweaks don't add up: base 1 with range 0.2 gives 0.8 to 1.2.
 */
#include "ui/animation/SimpleAnimatorRandomSpeed.h"

#include "engine/random/KuldraRandom.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {

void SimpleAnimatorRandomSpeed::setDirection(bool forward) {
  SimpleAnimator* driver = controllingAnimator();
  if (!driver) return;
  if (forward) {
    driver->forwardSpeed = baseForwardSpeed + KuldraRandom::Range(-forwardTweakRange, forwardTweakRange);
  } else {
    driver->reverseSpeed = baseReverseSpeed + KuldraRandom::Range(-reverseTweakRange, reverseTweakRange);
  }
}

}  // namespace carom
