#pragma once

#include <optional>

#include "app/GameScenes.h"
#include "app/GameSystems.h"
#include "engine/config/EnvironmentController.h"
#include "foundation/startup/BuildTimeFlagLoader.h"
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

}  // namespace carom
