/*
 * Forwards a won level and a lost one to the two screen members.
 */
#include "app/flow/GameScreensRouter.h"

namespace carom {

void GameScreensRouter::showGameSuccess(bool dailySeeded, bool showScore) {
  success_.showGameSuccess(dailySeeded, showScore);
}

void GameScreensRouter::showGameOver() { failure_.showGameOver(); }

}  // namespace carom
