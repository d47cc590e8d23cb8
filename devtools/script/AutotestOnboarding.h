#pragma once

#include <string>

#include "devtools/script/IScriptableAutotest.h"

namespace carom {

// Plays the first-play onboarding from its start, as a new player does, until the map.
class AutotestOnboarding : public IScriptableAutotest {
 public:
  void resetTest() override { testComplete_ = gameStateHasBeenReset_ = false; }
  void processNextStep() override;
  bool testIsComplete() override { return testComplete_; }
  std::string testStatus() override { return {}; }

 private:
  static void resetGameState();
  // One try of the onboarding's own screens; true when one acted.
  static bool playOnboardingScreens();

  bool testComplete_ = false;
  bool gameStateHasBeenReset_ = false;
  int highLevel_ = 0;
};

}  // namespace carom
