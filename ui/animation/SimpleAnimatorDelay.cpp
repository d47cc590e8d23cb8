/*
 * Scales the random offset by the delay itself: 2 seconds with range 0.25 gives 1.5 to 2.5.
 */
#include "ui/animation/SimpleAnimatorDelay.h"

#include "engine/random/KuldraRandom.h"

namespace carom {

float SimpleAnimatorDelay::tweaked(float delayTime, float delayTimeTweakageRange) {
  if (delayTimeTweakageRange <= 0.0f) return delayTime;
  return delayTime + delayTime * KuldraRandom::Range(-delayTimeTweakageRange, delayTimeTweakageRange);
}

}  // namespace carom
