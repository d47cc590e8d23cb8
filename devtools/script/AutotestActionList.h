#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "devtools/script/IScriptableAutotest.h"
#include "devtools/script/PanelTestAction.h"

namespace carom {

// A scripted test that is a fixed list of steps, handed to the runner one per request; it passes
// when the list is exhausted.
class AutotestActionList : public IScriptableAutotest {
 public:
  void addAction(std::string panel, std::string action, float seconds);
  void addAction(std::string panel, float seconds, std::function<void()> operation);

  void resetTest() override { next_ = 0; }
  void processNextStep() override;
  bool testIsComplete() override { return next_ >= steps_.size(); }
  std::string testStatus() override;

  const std::vector<PanelTestAction>& steps() const { return steps_; }

 private:
  std::vector<PanelTestAction> steps_;
  std::size_t next_ = 0;
};

}  // namespace carom
