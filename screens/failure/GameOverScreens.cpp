/*
 * Forwards template registration to the failure, continue and pause screens, and the game-over
 * call to the panel's static entry point, keeping no state itself.
 */
#include "screens/failure/GameOverScreens.h"

#include "screens/continue/ContinueScreenTemplate.h"
#include "screens/failure/FailureScreenTemplate.h"
#include "screens/failure/GameOverPanel.h"
#include "screens/pause/PauseScreenTemplate.h"

namespace carom {

void GameOverScreens::registerTemplates() {
  FailureScreenTemplate::registerAll();
  ContinueScreenTemplate::registerAll();
  PauseScreenTemplate::registerAll();
}

void GameOverScreens::showGameOver() { GameOverPanel::showGameOver(); }

}  // namespace carom
