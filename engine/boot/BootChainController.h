#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class BootableComponent;

// Walks a boot chain twice, one step per frame: every member's bootstrap, then the second step of
// member 0 and of every member that set needsCompletion. Progress goes out as
// "BootstrapProgressUpdateNotification" (a float in [0, 1]). A member that never completes stops
// the walk there; there is no time-out. Main thread only; owned by its host through a shared_ptr
// so a member completing after the host is gone reaches nothing.
class BootChainController : public std::enable_shared_from_this<BootChainController> {
 public:
  // How long a step may run before the stall warning is written; the walk still waits.
  static constexpr double kStallWarningSeconds = 10.0;

  void startBootChain(Component* callingComponent, std::vector<Ref<BootableComponent>> chain, int loadTimeLogLevel,
                      bool loadTimeVerbose, std::function<void()> completion);

  // Writes the stall warning once for a step still running after kStallWarningSeconds of unscaled
  // time. Called by the host every frame.
  void checkForStall(double now);

  int bootIndex() const { return bootIndex_; }
  bool finished() const { return finished_; }

  const std::string bootID = "[BOOT]";

 private:
  enum class Stage { Bootstrap, BootstrapDidComplete };

  void runStep(Stage stage);
  void firstPassCompleted(int member);
  void secondPassCompleted(int member);
  void bootChainComplete();
  void postProgress(float progress) const;
  // Runs the action on the next frame, hosted by the calling component.
  void onNextFrame(std::function<void()> action);
  std::function<void()> completionFor(Stage stage, int member);
  std::string label(int member, Stage stage) const;

  void startLoadTimeStopwatch();
  void stopLoadTimeStopwatch(const std::string& label);

  Ref<Component> callingComponent_;
  std::vector<Ref<BootableComponent>> bootChain_;
  int loadTimeLogLevel_ = 0;
  bool loadTimeVerbose_ = false;
  std::optional<std::chrono::steady_clock::time_point> loadTimeStopwatch_;
  std::function<void()> finalAction_;
  int bootIndex_ = 0;
  bool finished_ = false;

  // The step now running, for the stall warning.
  std::optional<std::string> pendingStep_;
  double pendingSince_ = 0.0;
  bool stallReported_ = false;
};

}  // namespace carom
