#pragma once

#include <functional>

#include "ui/animation/SimpleAnimation.h"
#include "ui/animation/SimpleAnimationTriggerRule.h"

namespace carom {

// A trigger track whose calls are plain actions that code assigns before starting the driver.
// An armed direction without its action is skipped with a log line.
class SimpleAnimationAction : public SimpleAnimation {
 public:
  SimpleAnimationTriggerRule rule;
  std::function<void()> forwardAction;
  std::function<void()> reverseAction;

  void setDirection(bool forward) override { rule.setDirection(forward); }
  void moveToTime(float time) override;

 private:
  void run(const std::function<void()>& action, const char* which);
};

}  // namespace carom
