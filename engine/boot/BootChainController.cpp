/*
 * Drives the boot as a relay: runStep calls a member, the member's completion lands in
 * firstPassCompleted or secondPassCompleted, and these post progress and schedule the next step
 * through onNextFrame. bootIndex_ is the shared position; it returns to 0 between the passes. The
 * object must be held by a shared_ptr, since completions and scheduled actions reach it through
 * weak_from_this. The calling component must stay alive too, because its routines carry the walk
 * from frame to frame.
 */
#include "engine/boot/BootChainController.h"

#include <fmt/format.h>

#include <exception>

#include "engine/boot/BootCompletion.h"
#include "engine/boot/BootableComponent.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

// The action is taken by value so that it lives in the coroutine's own frame; a reference could
// dangle once the routine suspends.
Routine afterOneFrame(std::function<void()> action) {
  co_await nextFrame();
  action();
}

const char* stageName(bool firstPass) { return firstPass ? "bootstrap" : "bootstrapDidComplete"; }

}  // namespace

void BootChainController::startBootChain(Component* callingComponent, std::vector<Ref<BootableComponent>> chain,
                                         int loadTimeLogLevel, bool loadTimeVerbose,
                                         std::function<void()> completion) {
  callingComponent_ = callingComponent;
  bootChain_ = std::move(chain);
  loadTimeLogLevel_ = loadTimeLogLevel;
  loadTimeVerbose_ = loadTimeVerbose;
  finalAction_ = std::move(completion);
  bootIndex_ = 0;
  // An empty chain has no member to run, so it finishes within this call, final action included,
  // without waiting a frame.
  if (bootChain_.empty()) {
    KDebug::LogBlue(bootID + " chain is empty");
    bootChainComplete();
    return;
  }
  startLoadTimeStopwatch();
  runStep(Stage::Bootstrap);
}

void BootChainController::runStep(Stage stage) {
  const int member = bootIndex_;
  BootableComponent* target = bootChain_[static_cast<std::size_t>(member)].get();
  if (target == nullptr) {
    // A destroyed member cannot boot; like a member that never completes, the walk stops here.
    Log::error("[BootChainController] Boot chain member " + std::to_string(member) + " no longer exists");
    return;
  }
  // Set before the member is called, because a member may complete at once and its completion
  // clears pendingStep_. Setting it afterwards would leave a finished step marked as running.
  pendingStep_ = label(member, stage);
  pendingSince_ = Time::unscaledTime();
  stallReported_ = false;
  // Shared so that a member that throws can still be completed here, once, whatever it did first.
  const std::string step = *pendingStep_;
  std::function<void()> done = BootCompletion(step, completionFor(stage, member)).share();
  try {
    if (stage == Stage::Bootstrap) {
      target->bootstrap(BootCompletion(step, done));
    } else {
      target->bootstrapDidComplete(BootCompletion(step, done));
    }
  } catch (const std::exception& error) {
    Log::error("[BootChainController] '" + step + "' failed (" + error.what() + "); the boot goes on");
    // If the member completed before it threw, this second call is only logged and ignored, so the
    // chain cannot advance twice for one step.
    done();
  } catch (...) {
    Log::error("[BootChainController] '" + step + "' failed; the boot goes on");
    done();
  }
}

// Holds the walker weakly, so a late completion does nothing once the walker is gone. Clearing
// pendingStep_ first ends the stall watch for this step.
std::function<void()> BootChainController::completionFor(Stage stage, int member) {
  std::weak_ptr<BootChainController> self = weak_from_this();
  return [self, stage, member] {
    if (auto walker = self.lock()) {
      walker->pendingStep_.reset();
      if (stage == Stage::Bootstrap) {
        walker->firstPassCompleted(member);
      } else {
        walker->secondPassCompleted(member);
      }
    }
  };
}

void BootChainController::firstPassCompleted(int member) {
  const int n = static_cast<int>(bootChain_.size());
  if (loadTimeVerbose_) stopLoadTimeStopwatch(label(member, Stage::Bootstrap));
  // The first pass covers the lower half of the range: with 4 members, member 0 posts 0/8 = 0 and
  // member 3 posts 3/8 = 0.375.
  postProgress(static_cast<float>(member) / static_cast<float>(2 * n));
  onNextFrame([this, n] {
    ++bootIndex_;
    // In verbose mode the stopwatch restarts here, after the frame's wait, so that wait is not
    // counted in the next member's time.
    if (loadTimeVerbose_) startLoadTimeStopwatch();
    if (bootIndex_ < n) {
      runStep(Stage::Bootstrap);
    } else {
      // Member 0's second step always runs, whatever its flag.
      bootIndex_ = 0;
      runStep(Stage::BootstrapDidComplete);
    }
  });
}

void BootChainController::secondPassCompleted(int member) {
  const int n = static_cast<int>(bootChain_.size());
  if (loadTimeVerbose_) stopLoadTimeStopwatch(label(member, Stage::BootstrapDidComplete));
  // The second pass covers the upper half: with 4 members, member 0 posts 4/8 = 0.5 and member 3
  // posts 7/8 = 0.875. The final 1.0 comes from bootChainComplete.
  postProgress(static_cast<float>(member + n) / static_cast<float>(2 * n));
  onNextFrame([this, n] {
    ++bootIndex_;
    if (bootIndex_ >= n) {
      bootChainComplete();
      return;
    }
    if (loadTimeVerbose_) startLoadTimeStopwatch();
    const BootableComponent* next = bootChain_[static_cast<std::size_t>(bootIndex_)].get();
    // A destroyed member is sent to runStep on purpose, which logs it and stops the walk.
    if (next == nullptr || next->needsCompletion) {
      runStep(Stage::BootstrapDidComplete);
    } else {
      // A member without needsCompletion is counted as done without being called. It still posts
      // its progress and takes a frame, so the calls do not nest.
      secondPassCompleted(bootIndex_);
    }
  });
}

void BootChainController::bootChainComplete() {
  // Without verbose logging the stopwatch has run since startBootChain, so this is the total for
  // both passes. An empty chain did not start it and logs nothing.
  if (!loadTimeVerbose_) stopLoadTimeStopwatch("BootChainController Boot Process");
  // Set before the notification and the final action, so both already see finished() as true.
  finished_ = true;
  postProgress(1.0f);
  if (finalAction_) finalAction_();
}

void BootChainController::postProgress(float progress) const {
  NotificationServer::instance().postNotification("BootstrapProgressUpdateNotification", std::any(progress));
}

void BootChainController::onNextFrame(std::function<void()> action) {
  std::weak_ptr<BootChainController> self = weak_from_this();
  if (Component* host = callingComponent_.get()) {
    host->startRoutine(afterOneFrame([self, action = std::move(action)] {
      // The actions capture a raw this, so they run only if the walker still exists when the frame
      // comes. If the host is already gone, nothing is scheduled and the walk ends.
      if (self.lock()) action();
    }));
  }
}

std::string BootChainController::label(int member, Stage stage) const {
  const BootableComponent* target = bootChain_[static_cast<std::size_t>(member)].get();
  const std::string name = target && target->gameObject() ? target->gameObject()->name() : "(destroyed)";
  return name + "." + stageName(stage == Stage::Bootstrap);
}

void BootChainController::checkForStall(double now) {
  // now must come from the same clock as pendingSince_, Time::unscaledTime. A step begun at 5.0 is
  // reported from 15.0 on, once, until runStep clears stallReported_ for the next step.
  if (!pendingStep_ || stallReported_ || now - pendingSince_ < kStallWarningSeconds) return;
  stallReported_ = true;
  Log::warning(fmt::format("[BootChainController] '{}' has not completed after {:.0f}s; the boot waits for it",
                           *pendingStep_, kStallWarningSeconds));
}

void BootChainController::startLoadTimeStopwatch() {
  if (loadTimeLogLevel_ > 0) loadTimeStopwatch_ = std::chrono::steady_clock::now();
}

void BootChainController::stopLoadTimeStopwatch(const std::string& label) {
  if (loadTimeLogLevel_ <= 0 || !loadTimeStopwatch_) return;
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - *loadTimeStopwatch_;
  const std::string message =
      fmt::format("[BootChainController] Load time for '{}' was: {:.2f}s", label, elapsed.count());
  // Straight to the engine log: load times show whatever KDebug's level.
  if (loadTimeLogLevel_ == 1) {
    Log::info(message);
  } else if (loadTimeLogLevel_ == 2) {
    Log::warning(message);
  } else {
    Log::error(message);
  }
}

}  // namespace carom
