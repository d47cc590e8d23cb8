#include "ui/animation/SimpleAnimationTriggerRule.h"

namespace carom {

void SimpleAnimationTriggerRule::setDirection(bool forward) {
  lastTime_ = -1.0f;
  direction_ = forward;
  firstPass_ = true;
}

void SimpleAnimationTriggerRule::moveToTime(float time, const std::function<void()>& fireForward,
                                            const std::function<void()>& fireReverse) {
  if (!firstPass_) {
    const bool reachedForward = inclusive ? time >= forwardTrigger : time > forwardTrigger;
    if (direction_ && triggerForward && lastTime_ < forwardTrigger && reachedForward) fireForward();
    const bool reachedReverse = inclusive ? time <= reverseTrigger : time < reverseTrigger;
    if (!direction_ && triggerReverse && lastTime_ > reverseTrigger && reachedReverse) fireReverse();
  }
  firstPass_ = false;
  lastTime_ = time;
}

}  // namespace carom
