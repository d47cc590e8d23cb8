#pragma once

#include <string>
#include <string_view>

#include "devtools/script/IScriptableAutotest.h"

namespace carom {

// Presses its way back to the main map from wherever the game stands.
class AutotestGetBackToMap : public IScriptableAutotest {
 public:
  // One recovery step: true when the main map is on top, or when nothing could be done (a soft
  // failure is then recorded for `callingTest`); false when it acted.
  static bool getBackToMap(std::string_view callingTest);

  void resetTest() override { testComplete_ = false; }
  void processNextStep() override { testComplete_ = getBackToMap("AutotestGetBackToMap"); }
  bool testIsComplete() override { return testComplete_; }
  std::string testStatus() override { return {}; }

 private:
  bool testComplete_ = false;
};

}  // namespace carom
