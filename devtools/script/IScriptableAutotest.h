#pragma once

#include <optional>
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
  // Game seconds the test may run before the runner fails it; none keeps the runner's own limit.
  virtual std::optional<double> timeLimit() const { return std::nullopt; }
};

}  // namespace carom
