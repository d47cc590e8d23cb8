#pragma once

#include <functional>

namespace carom {

// What the director opens the continue offer with ("ContinuePanel").
struct ContinuePanelContext {
  // Coins the continue costs.
  int continueCost = 0;
  bool isLastContinue = false;
};

// What the director opens the tap receiver of the victory sequence with ("GameOverSkipSequence").
struct GameOverSkipContext {
  // Runs on the first tap; may be empty.
  std::function<void()> skipWasPressedAction{};
};

}  // namespace carom
