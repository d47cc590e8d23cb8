#pragma once

#include <functional>
#include <string>

namespace carom {

// One named thing a task can do on its screen; the key is what scripts call it by.
struct AutotestAction {
  AutotestAction(std::string key, std::function<void()> actionToTake);

  std::string key;
  std::string keyToLowered;
  std::function<void()> actionToTake;

  void performAction() const;
};

}  // namespace carom
