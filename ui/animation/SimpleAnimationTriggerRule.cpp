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
    if (direction_ && triggerForward && lastTime_ < forwardTrigger && time > forwardTrigger) fireForward();
    if (!direction_ && triggerReverse && lastTime_ > reverseTrigger && time < reverseTrigger) fireReverse();
  }
  firstPass_ = false;
  lastTime_ = time;
}

}  // namespace carom
