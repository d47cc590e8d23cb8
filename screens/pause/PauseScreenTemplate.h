#pragma once

namespace carom {

// The recipe of the pause screen ("pausePanel").
class PauseScreenTemplate {
 public:
  static void registerAll();
};

}  // namespace carom
