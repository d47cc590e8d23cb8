#pragma once

#include <functional>

namespace carom {

// The firing rule every trigger-style track shares: after a direction is set the first time
// passed only arms it; later times fire the forward call when they cross forwardTrigger going
// forward, and the reverse call when they cross reverseTrigger going back: strictly (a time on the
// trigger fires once the next time is past it), or reaching the trigger counting as crossing it when
// inclusive is set. Each crossing fires once.
class SimpleAnimationTriggerRule {
 public:
  float forwardTrigger = 0.5f;
  bool triggerForward = true;
  float reverseTrigger = 0.5f;
  bool triggerReverse = false;
  bool inclusive = false;

  void setDirection(bool forward);
  // fireForward and fireReverse run at the crossings; a forward call may turn the direction round.
  void moveToTime(float time, const std::function<void()>& fireForward, const std::function<void()>& fireReverse);

 private:
  bool firstPass_ = true;
  bool direction_ = true;
  float lastTime_ = -1.0f;
};

}  // namespace carom
