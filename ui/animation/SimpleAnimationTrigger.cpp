/*
 * Passes each time to the rule, which decides whether a signal is emitted.
 */
#include "ui/animation/SimpleAnimationTrigger.h"

namespace carom {

void SimpleAnimationTrigger::moveToTime(float time) {
  rule.moveToTime(
      time, [this] { forwardTriggerEvent.emit(); }, [this] { reverseTriggerEvent.emit(); });
}

}  // namespace carom
