/*
 * Opens the level editor inside a running game, using the game's own board, menu and catalogue.
 * The first call builds the editor's templates, panels, camera and controller; later calls find
 * the existing controller and reuse it. Both paths then clear the menu, switch to embedded mode,
 * change the tileset and show the start panel. If the menu's panels or the board are missing, an
 * error is logged and nothing opens.
 */
#include "app/EmbeddedLevelEditor.h"

#include <algorithm>
#include <optional>
#include <string>

#include "editor/cells/LevelEditorCellTemplates.h"
#include "editor/controller/LevelEditorBoot.h"
#include "editor/controller/LevelEditorController.h"
#include "editor/panels/LevelEditorPanelTemplates.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/commands/ConfigurationController.h"
#include "engine/logging/KDebug.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/themes/TilesetController.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/files/Files.h"
#include "platform/render/Camera.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelHelper.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

constexpr const char* kEditorScript = "config/editor.txt";

// The editor's own templates (the new row, the empty level slot), which the game's script does
// not hold. Nothing else is booted: the game's catalogue and board are already there.
void defineEditorTemplates() {
  // An unreadable file is logged and skipped; the build goes on without the editor's templates.
  const auto text = Files::readText(Files::contentFolder() / kEditorScript);
  if (!text) {
    KDebug::LogError("[EmbeddedLevelEditor] Cannot read " + std::string(kEditorScript));
    return;
  }
  for (const auto& [name, lines] : ConfigurationController::parseConfigFile(*text)) {
    // The whole file is parsed, but just the editor's definitions are run, so its other sections
    // do not touch the running game.
    if (name != LevelEditorBoot::kEditorDefinitions) continue;
    std::string block;
    // Each line gets its newline back, because the dispatcher takes the section as one text: lines
    // a and b become "a\nb\n".
    for (const std::string& line : lines) block += line + "\n";
    CommandDispatch::dispatcher().splitAndExecute(block);
  }
}

// Draws no world object: while editing it only covers the game's board behind the editor.
Camera* buildEditorCamera() {
  // Finds a depth above all current cameras. With depths 0 and 3 the new camera gets 4; if all are
  // negative, the start value of 0 gives it 1.
  float depth = 0.0f;
  for (const Camera* camera : Camera::allCameras()) depth = std::max(depth, camera->depth);
  auto* camera = GameObject::create("Editor Camera")->addComponent<Camera>();
  camera->depth = depth + 1.0f;
  camera->cullingMask = 0;
  camera->clearsBackground = true;
  camera->backgroundColor = PanelStyle::kNight;
  // Starts disabled, so that building the editor does not yet hide the game's board.
  camera->setEnabled(false);
  return camera;
}

LevelEditorController* buildEditor() {
  MenuController* menu = MenuController::instance();
  PanelHelper* panels = menu ? menu->panelHelper.get() : nullptr;
  auto* board = findObjectOfType<ProceduralLevelFactory>();
  // Checked before anything is created, so a refusal leaves no half-built editor behind.
  if (panels == nullptr || board == nullptr) {
    KDebug::LogError("[EmbeddedLevelEditor] The level editor opens only inside a running game");
    return nullptr;
  }
  defineEditorTemplates();
  RectTransform* holder = RectTransform::create("LevelEditor", panels->transform());
  holder->stretchToParent();
  LevelEditorPanelTemplates::buildInterface(holder->transform());
  // The game's panels were registered as it booted; the editor's join them now.
  auto* editorPanels = holder->gameObject()->addComponent<PanelHelper>();
  // The editor's panels are set up in their own helper first, and then handed to the game's
  // helper.
  editorPanels->bootstrap();
  panels->loadPanelsFrom(*editorPanels);
  RectTransform* pool = RectTransform::create("PreviewPool", holder->transform());
  pool->gameObject()->setActive(false);

  auto* editor = GameObject::create("LevelEditorController")->addComponent<LevelEditorController>();
  editor->factory = Ref<ProceduralLevelFactory>(board);
  editor->UIObjectPool = Ref<Transform>(pool->transform());
  editor->previewBlockTemplate = LevelEditorCellTemplates::kBoardCell;
  editor->snapshotCaptureCamera = Ref<Camera>(buildEditorCamera());
  // Called after the factory, pool and cell template are assigned, since preloading needs them in
  // place.
  editor->preloadPool();
  return editor;
}

}  // namespace

void openEmbeddedLevelEditor() {
  LevelEditorController* editor = LevelEditorController::current();
  if (editor == nullptr) editor = buildEditor();
  // buildEditor has already logged the reason, so the game just carries on unchanged.
  if (editor == nullptr) return;
  // Closes the game's open panels before the editor's start panel is shown; the other way round,
  // that panel would be cleared too.
  MenuController::clearToMain();
  editor->setEmbeddedMode();
  TilesetController::setTileset(LevelEditorBoot::kEditorTileset);
  LevelEditorController::showStartPanel();
}

}  // namespace carom
