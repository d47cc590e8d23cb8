/*
 * Rewinds the driver at once and then plays it directly or from a routine, so the tracks already
 * stand at the front during a delay.
 */
#include "ui/animation/SimpleAnimatorPlayOnEnable.h"

#include "ui/animation/SimpleAnimator.h"
#include "ui/animation/SimpleAnimatorDelay.h"

namespace carom {

SimpleAnimator* SimpleAnimatorPlayOnEnable::animator() {
  // Cached on first success; while no driver is found, the next call searches again.
  if (!myAnimator) myAnimator = Ref<SimpleAnimator>(getComponent<SimpleAnimator>());
  return myAnimator.get();
}

void SimpleAnimatorPlayOnEnable::onEnable() {
  if (SimpleAnimator* driver = animator()) driver->moveToFront();
  delayTime = SimpleAnimatorDelay::tweaked(delayTime, delayTimeTweakageRange);
  if (delayTime <= 0.0f) {
    runAnim();
  } else {
    startRoutine(runAfterDelay());
  }
}

Routine SimpleAnimatorPlayOnEnable::runAfterDelay() {
  co_await waitForSeconds(delayTime);
  runAnim();
}

void SimpleAnimatorPlayOnEnable::runAnim() {
  if (SimpleAnimator* driver = animator()) driver->playForward();
}

}  // namespace carom
