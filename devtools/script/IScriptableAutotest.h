#pragma once

#include <string>

namespace carom {

// One scripted test: the runner resets it at each start and asks it for one step at a time.
class IScriptableAutotest {
 public:
  virtual ~IScriptableAutotest() = default;
  virtual void resetTest() = 0;
  virtual void processNextStep() = 0;
  virtual bool testIsComplete() = 0;
  virtual std::string testStatus() = 0;
};

}  // namespace carom
