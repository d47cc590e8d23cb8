#include "app/GameScene.h"

#include <string>
#include <vector>

#include "app/LevelFlow.h"
#include "app/PlayfieldScene.h"
#include "engine/boot/BootController.h"
#include "engine/commands/ConfigurationController.h"
#include "engine/commands/ConfigurationControllerBooter.h"
#include "engine/config/EnvironmentController.h"
#include "engine/remoteconfig/RemoteConfigController.h"
#include "engine/remoteconfig/RemoteConfigControllerBooter.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/text/AsciiCase.h"
#include "engine/time/CloudTime.h"
#include "foundation/clock/TimeController.h"
#include "foundation/pause/ApplicationPauseController.h"
#include "foundation/pools/ObjectFactory.h"
#include "foundation/pools/ObjectFactoryBooter.h"
#include "foundation/startup/GameFlowController.h"
#include "foundation/state/GameStateController.h"
#include "foundation/state/GameStateControllerBooter.h"
#include "levels/board/ProceduralLevelFactoryBooter.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelControllerBooter.h"
#include "levels/difficulty/DifficultyController.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

// The configuration script: the "bootstrap" block and the level data it runs.
const char* const kConfigurationFiles[] = {"config/bootstrap.txt", "config/levels.txt", "config/rows.txt"};

template <class T>
T* controller(const char* name) {
  return GameObject::create(name)->addComponent<T>();
}

void loadConfiguration(ConfigurationController& configuration) {
  std::string script;
  for (const char* file : kConfigurationFiles) {
    const auto text = Files::readText(Files::contentFolder() / file);
    if (!text) {
      Log::error(std::string("[GameScene] Cannot read ") + file);
      continue;
    }
    script += *text + "\n";
  }
  configuration.loadRawConfig(script);
}

}  // namespace

void buildGameScene(Scene) {
  loadConfiguration(*controller<ConfigurationController>("ConfigurationController"));
  controller<GameStateController>("GameStateController");
  controller<ApplicationPauseController>("ApplicationPauseController");
  controller<ObjectFactory>("ObjectFactory");
  // The frame scheduler hosts the asset loads: block templates, tilesets and themes.
  controller<AnimationHelper>("AnimationHelper");
  controller<RemoteConfigController>("RemoteConfigController");
  GameObject* levels = GameObject::create("LevelController");
  levels->addComponent<DifficultyController>();
  levels->addComponent<LevelController>();
  ProceduralLevelFactory* board = buildPlayfieldScene();

  // Each controller boots before the configuration booter runs the "bootstrap" block that uses
  // its commands; the clock reads its stamps from the state store.
  std::vector<Ref<BootableComponent>> chain;
  const auto member = [&chain](BootableComponent* bootable, bool needsCompletion = false) {
    bootable->needsCompletion = bootable->needsCompletion || needsCompletion;
    chain.push_back(Ref<BootableComponent>(bootable));
  };
  member(controller<CloudTime>("CloudTime"));
  member(controller<GameStateControllerBooter>("GameStateControllerBooter"));
  member(controller<TimeController>("TimeController"));
  member(controller<ObjectFactoryBooter>("ObjectFactoryBooter"));
  member(controller<LevelControllerBooter>("LevelControllerBooter"), true);
  member(controller<RemoteConfigControllerBooter>("RemoteConfigControllerBooter"));
  member(controller<ConfigurationControllerBooter>("ConfigurationControllerBooter"));
  // The board's row commands and the "rows" block, once the shared commands stand; the director
  // builds the first level only after the boot.
  auto* boardBooter = controller<ProceduralLevelFactoryBooter>("ProceduralLevelFactoryBooter");
  boardBooter->itemToBoot = Ref<ProceduralLevelFactory>(board);
  member(boardBooter);

  // With no map or result screens yet, the game plays its levels one after another.
  controller<LevelFlow>("LevelFlow");

  auto* flow = controller<GameFlowController>("GameFlowController");
  auto* boot = controller<BootController>("BootController");
  boot->bootChain = std::move(chain);
  boot->loadTimeLogLevel = 1;
  // The boot's total load time in the log; each member's step only in verbose logging.
  boot->loadTimeVerbose = AsciiCase::equal(EnvironmentController::instance().stringForKey("verboselogging"), "yes");
  boot->preBootEvent.addPersistentHandler(flow, &GameFlowController::preBoot);
  boot->gameStartEvent.addPersistentHandler(flow, &GameFlowController::gameStartAfterLoad);
}

}  // namespace carom
