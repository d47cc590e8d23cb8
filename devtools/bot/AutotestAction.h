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

// One action on one screen: "<task name>-><action key>".
struct AutotestActionSignature {
  std::string actionKey;
  std::string taskControllerName;

  std::string description() const { return taskControllerName + "->" + actionKey; }
};

}  // namespace carom
