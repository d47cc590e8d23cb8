/*
 * Puts together the standalone editor in stages: flags, configuration and controllers, then the
 * board, the camera and the panels, and at the end the list of booters. One board object is shared
 * by the editor, which uses it as its factory, and by the board booter. No booter is started here;
 * LevelEditorBoot receives them in partialBoot. The order matters where a later step needs an
 * earlier object, such as the camera the editor takes for its snapshots.
 */
#include "app/EditorScene.h"

#include <string>
#include <vector>

#include "app/SceneParts.h"
#include "editor/cells/LevelEditorCellTemplates.h"
#include "editor/controller/LevelEditorBoot.h"
#include "editor/controller/LevelEditorController.h"
#include "editor/panels/EditorCanvasFit.h"
#include "editor/panels/LevelEditorPanelTemplates.h"
#include "editor/playfield/LevelEditorPlayfieldEditPanel.h"
#include "engine/buildflags/BuildTimeConfig.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/commands/ConfigurationController.h"
#include "engine/commands/ConfigurationControllerBooter.h"
#include "engine/scheduling/AnimationHelper.h"
#include "ui/localization/LocalizedTextLookup.h"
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
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/UIInputModule.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "ui/localization/LocalizationBooter.h"
#include "ui/localization/LocalizationController.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

// Returns the interface root and hands the new camera back through the reference, because the
// caller needs both: the root as parent for the preview pool, the camera for snapshots.
Transform* buildInterface(Camera*& camera) {
  GameObject* eye = GameObject::create("Editor Camera");
  camera = eye->addComponent<Camera>();
  camera->orthographicSize = 9.6f;
  // The camera clears to a plain colour, so areas without panels or blocks show that background.
  camera->clearsBackground = true;
  camera->backgroundColor = PanelStyle::kNight;

  MenuController* menu = MenuController::createInterfaceRoot();
  GameObject* root = menu->gameObject();
  root->addComponent<EditorCanvasFit>();
  // The main group is set by panel name, so it can be given before the panels themselves are built
  // a few lines below.
  menu->mainUIGroup = LevelEditorPlayfieldEditPanel::kPanelName;
  root->addComponent<UIInputModule>();
  LevelEditorPanelTemplates::buildInterface(root->transform());
  return root->transform();
}

}  // namespace

void buildEditorScene(Scene) {
  // Commands a game scene registered point at its controllers, which this load destroys; the
  // editor's boot registers the ones it runs.
  CommandDispatch::dispatcher().clearCommandRegistry();
  // The build-time flags and the controllers the editor's boot asks for, unless a running game
  // already has them.
  auto* flags = controller<BuildTimeFlagLoader>("BuildTimeFlagLoader");
  // Stores an address and not a copy, so the object behind build() must outlive the loader's use
  // of it.
  flags->buildTimeConfigTemplate = &BuildTimeConfig::build();
  // The game's configuration script, so the editor reads the levels and rows the game plays, and its own.
  std::vector<std::string> files = gameConfigurationFiles();
  // The list is a local copy, so adding to it leaves the game's own list as it was. The editor's
  // script goes last, after the files the game reads.
  files.push_back("config/editor.txt");
  loadConfigurationScript(*controller<ConfigurationController>("ConfigurationController"), files, "EditorScene");
  controller<GameStateController>("GameStateController");
  controller<AnimationHelper>("AnimationHelper");
  // This object and the level controller's below are created outright, without the reuse that
  // controller() offers.
  GameObject::create("TilesetController")
      ->addComponent<TilesetController>()
      ->setContentSource(ThemeProxySource::shipped());
  GameObject* levels = GameObject::create("LevelController");
  // Sits on the same object as the level controller, so the two share one lifetime.
  levels->addComponent<DifficultyController>();
  levels->addComponent<LevelController>();
  ProceduralLevelFactory& board = ProceduralLevelFactory::addTo(*GameObject::create("LevelEditorBoard"));

  // Starts as null and is filled by the next call; it must not be read before that.
  Camera* camera = nullptr;
  Transform* interface = buildInterface(camera);
  GameObject* editorObject = GameObject::create("LevelEditorController");
  auto* editor = editorObject->addComponent<LevelEditorController>();
  editor->factory = Ref<ProceduralLevelFactory>(&board);
  RectTransform* pool = RectTransform::create("PreviewPool", interface);
  // The pool is switched off so that preview blocks parked under it stay hidden and inactive.
  pool->gameObject()->setActive(false);
  editor->UIObjectPool = Ref<Transform>(pool->transform());
  // The template is given by name, the one under which the board cell is known to the editor's
  // templates.
  editor->previewBlockTemplate = LevelEditorCellTemplates::kBoardCell;
  // Snapshots are read back from what the editor's camera shows.
  editor->snapshotCaptureCamera = Ref<Camera>(camera);

  auto* boot = editorObject->addComponent<LevelEditorBoot>();
  auto* localizationBooter = controller<LocalizationBooter>("LocalizationBooter");
  // The booter needs its target set before the boot list is used; the localization is here
  // because, unlike the difficulty scene, this one has panels with text.
  localizationBooter->itemToBoot = Ref<LocalizationController>(shippedLocalization());
  auto* boardBooter = controller<ProceduralLevelFactoryBooter>("ProceduralLevelFactoryBooter");
  // Must be the same board that the editor holds as its factory, or the editor would work on one
  // that was not booted.
  boardBooter->itemToBoot = Ref<ProceduralLevelFactory>(&board);
  // Assigned in one go after the targets above are set. A controller added to this scene that
  // needs booting has to be listed here as well.
  boot->partialBoot = {
      Ref<BootableComponent>(flags),
      Ref<BootableComponent>(localizationBooter),
      Ref<BootableComponent>(controller<GameStateControllerBooter>("GameStateControllerBooter")),
      Ref<BootableComponent>(controller<LevelControllerBooter>("LevelControllerBooter")),
      Ref<BootableComponent>(controller<ConfigurationControllerBooter>("ConfigurationControllerBooter")),
      Ref<BootableComponent>(boardBooter)};
}

}  // namespace carom
