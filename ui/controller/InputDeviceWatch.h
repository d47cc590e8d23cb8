#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Ref.h"
#include "ui/controller/ControllerSupportManager.h"

namespace carom {

class ControllerInput;

// Calls back after each change of the active input device or input kind, from start() until
// stop(): what a component that follows the player's device subscribes to while it is enabled.
class InputDeviceWatch {
 public:
  InputDeviceWatch() = default;
  InputDeviceWatch(const InputDeviceWatch&) = delete;
  InputDeviceWatch& operator=(const InputDeviceWatch&) = delete;

  void start(ControllerSupportManager& manager, const std::function<void()>& changed);
  // Safe to call when not started, and after the controller system has gone.
  void stop();
  // The manager watched, or nullptr.
  ControllerSupportManager* manager() const { return manager_.get(); }

 private:
  Ref<ControllerSupportManager> manager_;
  ControllerInput* listenedTo_ = nullptr;
  int deviceListener_ = 0;
  std::uint64_t inputTypeListener_ = 0;
};

}  // namespace carom
