#pragma once

#include "screens/LevelScreens.h"
#include "screens/failure/GameOverScreens.h"
#include "screens/hud/HudScreens.h"

namespace carom {

// The director's one screen slot: the heads-up display's calls go to the bars and counters, a won
// level to the level screens, a lost one to the failure screen; the continue offer and the skip
// receiver open their panels by name as the slot's neutral form does.
class GameScreensRouter : public HudScreens {
 public:
  void showGameSuccess(bool dailySeeded, bool showScore) override;
  void showGameOver() override;

 private:
  LevelScreens success_;
  GameOverScreens failure_;
};

}  // namespace carom
