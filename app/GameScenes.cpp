#include "app/GameScenes.h"

#include "app/StartupScene.h"
#include "platform/scene/SceneManager.h"

namespace carom {

void registerGameScenes() { SceneManager::registerScene("Startup", buildStartupScene); }

}  // namespace carom
