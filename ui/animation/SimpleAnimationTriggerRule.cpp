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
    // A frame that lands exactly on a strict trigger has not crossed it yet: the next one does.
    const bool crossedForward = inclusive ? lastTime_ < forwardTrigger && time >= forwardTrigger
                                          : lastTime_ <= forwardTrigger && time > forwardTrigger;
    if (direction_ && triggerForward && crossedForward) fireForward();
    const bool crossedReverse = inclusive ? lastTime_ > reverseTrigger && time <= reverseTrigger
                                          : lastTime_ >= reverseTrigger && time < reverseTrigger;
    if (!direction_ && triggerReverse && crossedReverse) fireReverse();
  }
  firstPass_ = false;
  lastTime_ = time;
}

}  // namespace carom
