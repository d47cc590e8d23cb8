#pragma once

#include "playfield/director/services/GameScreens.h"

namespace carom {

// The director's failure screen: a three-stage event level goes to the event's own failure flow,
// any other to "GameFailPanel". The continue offer and the skip receiver open their panels by
// name as the neutral slot already does. A router that also holds the success screens forwards
// showGameOver here.
class GameOverScreens : public GameScreens {
 public:
  // The recipes of "GameFailPanel", "GameOverSkipSequence", "ContinuePanel" and "pausePanel".
  static void registerTemplates();

  void showGameOver() override;
};

}  // namespace carom
