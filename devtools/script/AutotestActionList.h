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
  AutotestActionList() = default;
  AutotestActionList(const AutotestActionList&) = delete;
  AutotestActionList& operator=(const AutotestActionList&) = delete;

  void addAction(std::string panel, std::string action, float seconds);
  void addAction(std::string panel, float seconds, std::function<void()> operation);
  // A raw step taken again after its wait for as long as it answers true, up to mostRepeats times:
  // for screens that show or not and lead to others, such as a reveal waiting on the map.
  void addRepeatedAction(std::string panel, float seconds, int mostRepeats, std::function<bool()> operation);

  void resetTest() override {
    next_ = 0;
    repeats_ = 0;
  }
  void processNextStep() override;
  bool testIsComplete() override { return next_ >= steps_.size(); }
  std::string testStatus() override;

  const std::vector<PanelTestAction>& steps() const { return steps_; }

 private:
  std::vector<PanelTestAction> steps_;
  std::size_t next_ = 0;
  int repeats_ = 0;
};

}  // namespace carom
