/*
 * Hands each time to the rule along with two callbacks, and whichever one the rule calls runs the
 * matching action, if assigned.
 */
#include "ui/animation/SimpleAnimationAction.h"

#include <string>

#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"

namespace carom {

void SimpleAnimationAction::moveToTime(float time) {
  rule.moveToTime(
      time, [this] { run(forwardAction, "forward"); }, [this] { run(reverseAction, "reverse"); });
}

void SimpleAnimationAction::run(const std::function<void()>& action, const char* which) {
  // Calling an empty std::function would throw, so it is logged instead.
  if (!action) {
    KDebug::LogError("[SimpleAnimationAction] no " + std::string(which) + " action on " + gameObject()->name(),
                     gameObject());
    return;
  }
  // The action may replace itself; run a copy.
  const std::function<void()> call = action;
  call();
}

}  // namespace carom
