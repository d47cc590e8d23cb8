/*
 * Tweaks the delay, then either plays the driver at once or leaves that to a routine.
 */
#include "ui/animation/SimpleAnimatorPlayOnAwake.h"

#include "ui/animation/SimpleAnimator.h"
#include "ui/animation/SimpleAnimatorDelay.h"

namespace carom {

void SimpleAnimatorPlayOnAwake::start() {
  delayTime = SimpleAnimatorDelay::tweaked(delayTime, delayTimeTweakageRange);
  if (delayTime != 0.0f) {
    startRoutine(runAfterDelay());
  } else {
    runAnim();
  }
}

Routine SimpleAnimatorPlayOnAwake::runAfterDelay() {
  co_await waitForSeconds(delayTime);
  runAnim();
}

void SimpleAnimatorPlayOnAwake::runAnim() {
  // Looked up when the play is due, so an object without a driver at that moment is skipped.
  if (SimpleAnimator* driver = getComponent<SimpleAnimator>()) driver->playForward();
}

}  // namespace carom
