#pragma once

#include <functional>
#include <string>

namespace carom {

// The completion handed to a boot step. Move-only and called at most once; dropping it uncalled
// stalls the start-up (there is no time-out), so the drop is logged with the step's name to point
// at the culprit. A second call is logged and ignored.
class BootCompletion {
 public:
  BootCompletion() = default;
  BootCompletion(std::string stepName, std::function<void()> onComplete);
  BootCompletion(BootCompletion&& other) noexcept;
  BootCompletion& operator=(BootCompletion&& other) noexcept;
  BootCompletion(const BootCompletion&) = delete;
  BootCompletion& operator=(const BootCompletion&) = delete;
  ~BootCompletion();

  void operator()();
  bool pending() const { return static_cast<bool>(onComplete_); }

  // A copyable callback for holders that need one (deferred actions, signals): the completion moves
  // into shared ownership and the drop is reported once the last copy goes uncalled.
  std::function<void()> share() &&;

 private:
  void reportIfDropped();

  std::string stepName_;
  std::function<void()> onComplete_;
  bool called_ = false;
};

}  // namespace carom
