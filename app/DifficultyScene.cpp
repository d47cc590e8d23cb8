/*
 * Builds a scene without interface panels for rating levels. Flags and configuration come first,
 * then the level controllers and a board, and last the calculator, which receives the board and
 * the list of components to boot. No booter is started here: the calculator gets them through
 * partialBoot and reports its end through onComplete.
 */
#include "app/DifficultyScene.h"

#include <memory>

#include "app/SceneParts.h"
#include "editor/difficulty/LevelDifficultyCalculator.h"
#include "engine/buildflags/BuildTimeConfig.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/commands/ConfigurationController.h"
#include "engine/commands/ConfigurationControllerBooter.h"
#include "engine/scheduling/AnimationHelper.h"
#include "foundation/startup/BuildTimeFlagLoader.h"
#include "foundation/state/GameStateController.h"
#include "foundation/state/GameStateControllerBooter.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/board/ProceduralLevelFactoryBooter.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelControllerBooter.h"
#include "levels/difficulty/DifficultyController.h"
#include "levels/themes/ThemeProxySource.h"
#include "levels/themes/TilesetController.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "playfield/board/SceneBlockTemplate.h"

namespace carom {

void buildDifficultyScene(Scene) {
  // Goes first, so that commands left by an earlier scene cannot call into controllers that are
  // gone; the configuration script is loaded against the emptied registry.
  CommandDispatch::dispatcher().clearCommandRegistry();
  auto* flags = controller<BuildTimeFlagLoader>("BuildTimeFlagLoader");
  // Stores an address rather than a copy, so the loader depends on the object behind build()
  // staying alive.
  flags->buildTimeConfigTemplate = &BuildTimeConfig::build();
  loadConfigurationScript(
      *controller<ConfigurationController>("ConfigurationController"),
      {"config/bootstrap.txt", "config/levels.txt", "config/rows.txt", "config/store.txt", "config/powerups.txt"},
      "DifficultyScene");
  controller<GameStateController>("GameStateController");
  controller<AnimationHelper>("AnimationHelper");
  // Made outright rather than through controller(), so building the scene creates a new object for
  // it.
  GameObject::create("TilesetController")
      ->addComponent<TilesetController>()
      ->setContentSource(ThemeProxySource::shipped());
  GameObject* levels = GameObject::create("LevelController");
  levels->addComponent<DifficultyController>();
  levels->addComponent<LevelController>();
  ProceduralLevelFactory& board = ProceduralLevelFactory::addTo(*GameObject::create("DifficultyBoard"));
  // The pool is given one template, the square block, with the board's transform passed to it.
  board.blockPool.bootstrap({std::make_shared<SceneBlockTemplate>(board.transform(), BlockType::square)});

  auto* tool = GameObject::create("LevelDifficultyCalculator")->addComponent<LevelDifficultyCalculator>();
  tool->factory = Ref<ProceduralLevelFactory>(&board);
  // Ends the whole application once the calculator reports that it is done, so the scene needs
  // nobody to close it.
  tool->onComplete = [] { Application::quit(); };
  auto* boardBooter = controller<ProceduralLevelFactoryBooter>("ProceduralLevelFactoryBooter");
  // The booter and the calculator must refer to the same board, or the one being booted would not
  // be the one used for rating.
  boardBooter->itemToBoot = Ref<ProceduralLevelFactory>(&board);
  tool->partialBoot = {
      Ref<BootableComponent>(flags),
      Ref<BootableComponent>(controller<GameStateControllerBooter>("GameStateControllerBooter")),
      Ref<BootableComponent>(controller<LevelControllerBooter>("LevelControllerBooter")),
      Ref<BootableComponent>(controller<ConfigurationControllerBooter>("ConfigurationControllerBooter")),
      Ref<BootableComponent>(boardBooter)};
}

}  // namespace carom
