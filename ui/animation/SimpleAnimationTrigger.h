#pragma once

#include "platform/core/Signal.h"
#include "ui/animation/SimpleAnimation.h"
#include "ui/animation/SimpleAnimationTriggerRule.h"

namespace carom {

// A track that raises scene-configured calls when its driver's play passes set times. Snapping to
// the front never fires it.
class SimpleAnimationTrigger : public SimpleAnimation {
 public:
  SimpleAnimationTriggerRule rule;
  Signal<> forwardTriggerEvent;
  Signal<> reverseTriggerEvent;

  void setDirection(bool forward) override { rule.setDirection(forward); }
  void moveToFront() override {}
  void moveToTime(float time) override;
};

}  // namespace carom
