/*
 * Wraps a step's callback so that it runs at most once and its loss is logged. A non-empty
 * onComplete_ means the call is still owed; calling or moving the completion empties it, and
 * reportIfDropped tests just that. called_ tells a repeated call from a call on an object that had
 * nothing to run.
 */
#include "engine/boot/BootCompletion.h"

#include <memory>
#include <utility>

#include "engine/logging/KDebug.h"

namespace carom {

BootCompletion::BootCompletion(std::string stepName, std::function<void()> onComplete)
    : stepName_(std::move(stepName)), onComplete_(std::move(onComplete)) {}

BootCompletion::BootCompletion(BootCompletion&& other) noexcept
    : stepName_(std::move(other.stepName_)),
      onComplete_(std::exchange(other.onComplete_, nullptr)),
      called_(std::exchange(other.called_, false)) {}

BootCompletion& BootCompletion::operator=(BootCompletion&& other) noexcept {
  if (this != &other) {
    // The completion being overwritten is lost here, so it is reported like a destroyed one.
    reportIfDropped();
    stepName_ = std::move(other.stepName_);
    onComplete_ = std::exchange(other.onComplete_, nullptr);
    called_ = std::exchange(other.called_, false);
  }
  return *this;
}

BootCompletion::~BootCompletion() { reportIfDropped(); }

void BootCompletion::operator()() {
  if (!onComplete_) {
    if (called_) KDebug::LogError("[BootableComponent] " + stepName_ + " called its completion twice; ignored");
    return;
  }
  called_ = true;
  // Moved to a local before the call, so a callback that calls this completion again finds it
  // empty, and one that destroys this object does not destroy itself while running.
  auto onComplete = std::exchange(onComplete_, nullptr);
  onComplete();
}

std::function<void()> BootCompletion::share() && {
  auto shared = std::make_shared<BootCompletion>(std::move(*this));
  return [shared] { (*shared)(); };
}

void BootCompletion::reportIfDropped() {
  if (onComplete_) {
    KDebug::LogError("[BootableComponent] " + stepName_ +
                     " dropped its completion without calling it; the boot stops here");
  }
}

}  // namespace carom
