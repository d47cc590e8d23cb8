/*
 * Ties each scene name to the function that builds it, so the scene manager can build a scene by
 * name. The builders are handed over as functions; none of them runs during registration.
 */
#include "app/GameScenes.h"

#include "app/DifficultyScene.h"
#include "app/EditorScene.h"
#include "app/GameScene.h"
#include "app/GameSceneNames.h"
#include "app/InterfaceScene.h"
#include "app/StartupScene.h"
#include "platform/scene/SceneManager.h"

namespace carom {

void registerGameScenes() {
  SceneManager::registerScene(GameSceneNames::kStartup, buildStartupScene);
  SceneManager::registerScene(GameSceneNames::kGame, buildGameScene);
  SceneManager::registerScene(GameSceneNames::kInterface, buildInterfaceScene);
  SceneManager::registerScene(GameSceneNames::kEditor, buildEditorScene);
  SceneManager::registerScene(GameSceneNames::kDifficultyTool, buildDifficultyScene);
}

}  // namespace carom
