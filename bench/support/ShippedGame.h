#pragma once

#include <optional>

#include "app/GameScenes.h"
#include "app/GameSystems.h"
#include "engine/config/EnvironmentController.h"
#include "foundation/startup/BuildTimeFlagLoader.h"
#include "foundation/startup/GameFlowController.h"
#include "foundation/state/GameStateController.h"
#include "platform/core/Objects.h"
#include "platform/app/Game.h"
#include "platform/render/Presentation.h"
#include "platform/scene/SceneManager.h"

namespace carom {

// The shipped game's systems and first scene loaded into `game`, as main loads them for a device
// that has booted before; the caller steps the frames of the boot.
inline void loadShippedGame(Game& game) {
  EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, BuildTimeFlagLoader::kDidBootKey);
  Presentation::install(game);
  installGameSystems(game);
  registerGameScenes();
  SceneManager::loadScene(0);
}

// The shipped game booted for a returning player who has seen the first level's lessons, so none
// covers the aim; false when the boot takes more than `maxFrames` frames.
inline bool bootAsReturningPlayer(Game& game, int maxFrames) {
  loadShippedGame(game);
  const auto stepUntil = [&game, maxFrames](const auto& condition) {
    for (int frame = 0; frame < maxFrames && !condition(); ++frame) game.step();
    return condition();
  };
  const bool loaded = stepUntil([] {
    return GameFlowController::BootstrapHasCompleted ||
           (findObjectOfType<GameStateController>() != nullptr && GameStateController::unlocksAreAvailable());
  });
  if (!loaded || GameFlowController::BootstrapHasCompleted) return false;
  GameStateController::unlockItem(GameStateLocks::firstLevelTutorialComplete);
  GameStateController::unlockItem(GameStateLocks::fastForwardTutorial);
  return stepUntil([] { return GameFlowController::BootstrapHasCompleted; });
}

}  // namespace carom
