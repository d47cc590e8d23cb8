#include "app/flow/GameScreensRouter.h"

namespace carom {

void GameScreensRouter::install() {
  static GameScreensRouter router;
  GameScreens::install(&router);
}

void GameScreensRouter::showGameSuccess(bool dailySeeded, bool showScore) {
  success_.showGameSuccess(dailySeeded, showScore);
}

void GameScreensRouter::showGameOver() { failure_.showGameOver(); }

}  // namespace carom
