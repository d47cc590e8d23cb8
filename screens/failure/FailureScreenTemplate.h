#pragma once

namespace carom {

// The recipes of the failure screen ("GameFailPanel") and the victory skip receiver
// ("GameOverSkipSequence").
class FailureScreenTemplate {
 public:
  static void registerAll();
};

}  // namespace carom
