#pragma once

#include <string>

namespace carom {

// One action on one screen: "<task name>-><action key>".
struct AutotestActionSignature {
  std::string actionKey;
  std::string taskControllerName;

  std::string description() const { return taskControllerName + "->" + actionKey; }
};

}  // namespace carom
