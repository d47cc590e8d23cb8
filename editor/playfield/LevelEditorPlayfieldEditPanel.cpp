/*
 * Runs the level editor's edit screen, moving a level set between the device preferences, the
 * controller's working set, the id field and the set's file. Loads go by way of a preference
 * holding the id and the shouldRebuildLevel flag, which updateDisplay reads to choose between
 * loading that set and just redrawing. The edit actions change the controller's working set first
 * and then redraw the board from it. A save writes the file before it redefines the set in memory,
 * and playing starts with a save.
 */
#include "editor/playfield/LevelEditorPlayfieldEditPanel.h"

#include <algorithm>

#include "editor/controller/LevelEditorController.h"
#include "editor/frame/LevelEditorFeedbackText.h"
#include "editor/frame/LevelEditorTileSelect.h"
#include "editor/pickers/LevelEditorLoadPanelController.h"
#include "editor/playfield/LevelEditorPlayfield.h"
#include "editor/playfield/LevelEditorRowDetailButton.h"
#include "editor/playfield/LevelSetFiles.h"
#include "editor/playfield/LevelSetReport.h"
#include "editor/snapshots/LevelEditorBoardSnapshot.h"
#include "editor/snapshots/LevelEditorSnapTextureLibrary.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/catalogue/LevelController.h"
#include "meta/mapscreen/MapPanel.h"
#include "platform/canvas/InputField.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/device/Preferences.h"
#include "platform/files/Files.h"
#include "platform/scene/SceneManager.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelMessages.h"

namespace carom {
namespace {

LevelEditorController* editor() { return LevelEditorController::current(); }

}  // namespace

void LevelEditorPlayfieldEditPanel::awake() {
  addMessageHandler(PanelMessages::setPanelContext, [this](const std::any& context) { setPanelContext(context); });
  addMessageHandler(PanelMessages::panelWillMoveIn, &LevelEditorPlayfieldEditPanel::panelWillMoveIn);
  addMessageHandler(PanelMessages::panelWillReShow, &LevelEditorPlayfieldEditPanel::panelWillReShow);
}

void LevelEditorPlayfieldEditPanel::feedback(const std::string& text) {
  NotificationServer::instance().postNotification(LevelEditorFeedbackText::kEditorEvent, std::any(text));
}

// Without a field the text is empty, which isSafeID refuses, so a save then writes nothing.
std::string LevelEditorPlayfieldEditPanel::fieldText() const {
  const InputField* field = inputField.get();
  return field ? field->text() : std::string();
}

// Only records the id and raises the flag; the load itself waits for the next updateDisplay. A
// context holding any other type, even a const char*, makes the pointer cast give null and is
// ignored.
void LevelEditorPlayfieldEditPanel::setPanelContext(const std::any& context) {
  const auto* setID = std::any_cast<std::string>(&context);
  if (setID == nullptr) return;
  Preferences::device().setString(kLastSetKey, *setID);
  shouldRebuildLevel = true;
}

void LevelEditorPlayfieldEditPanel::panelWillMoveIn() {
  if (LevelEditorPlayfield* board = playfieldEditor.get()) board->generateGrid();
  if (LevelEditorTileSelect* palette = tileSelector.get()) palette->generateGrid();
  updateDisplay();
}

void LevelEditorPlayfieldEditPanel::panelWillReShow() {
  Preferences& preferences = Preferences::device();
  if (preferences.hasKey(kSetToLoadKey)) {
    preferences.setString(kLastSetKey, preferences.getString(kSetToLoadKey));
    // The key is used up here. Left in place, it would force a reload at the next re-show and drop
    // the edits made in between.
    preferences.deleteKey(kSetToLoadKey);
    shouldRebuildLevel = true;
  }
  LevelEditorController::setLastMode(LevelEditorController::kEditMode);
  updateDisplay();
}

void LevelEditorPlayfieldEditPanel::updateDisplay() {
  const std::string name = Preferences::device().getString(kLastSetKey);
  LevelEditorController* controller = editor();
  if (!name.empty() && shouldRebuildLevel && controller) {
    if (InputField* field = inputField.get()) field->setText(name);
    controller->loadLevelSet(name);
  }
  redraw();
  if (!rowButtonsWereGenerated) generateRowButtons();
  // Lowered after each pass, so a later re-show redraws the working set instead of loading the
  // stored set over unsaved edits.
  shouldRebuildLevel = false;
}

void LevelEditorPlayfieldEditPanel::redraw() {
  if (LevelEditorPlayfield* board = playfieldEditor.get()) board->refreshRows(false);
}

void LevelEditorPlayfieldEditPanel::generateRowButtons() {
  LevelEditorPlayfield* board = playfieldEditor.get();
  Transform* holder = rowButtonHolder.get();
  if (board == nullptr || holder == nullptr) return;
  // Raised only once board and holder are known, so a pass without either leaves the buttons to be
  // made by a later updateDisplay.
  rowButtonsWereGenerated = true;
  for (std::int32_t row = 0; row < board->rowCount; ++row) {
    GameObject* made = instantiate(rowDetailButtonTemplate, holder);
    if (made == nullptr) return;
    // Each new button goes first, so row 0 ends at the bottom.
    made->transform()->setAsFirstSibling();
    if (auto* button = made->getComponent<LevelEditorRowDetailButton>()) button->reset(row, *board);
  }
}

void LevelEditorPlayfieldEditPanel::newButtonWasPressed() {
  if (LevelEditorController* controller = editor()) controller->clearLoadedLevel();
  redraw();
  // The remembered id in kLastSetKey is not touched here; a successful save is what replaces it
  // with the new one.
  if (InputField* field = inputField.get()) field->setText(kNewSetID);
}

void LevelEditorPlayfieldEditPanel::loadLevelButtonWasPressed() {
  // The picker calls back later, so the panel is held through a Ref and looked up again at that
  // moment. The declared type matters too: std::any stores it exactly, and a bare lambda could not
  // be cast back to Completion.
  Ref<LevelEditorPlayfieldEditPanel> self(this);
  const LevelEditorLoadPanelController::Completion chosen = [self](const std::string& setID) {
    if (LevelEditorPlayfieldEditPanel* panel = self.get()) panel->loadLevelSetWithID(setID);
  };
  MenuController::showUI(LevelEditorLoadPanelController::kPanelName, std::any(chosen));
}

void LevelEditorPlayfieldEditPanel::loadLevelSetWithID(std::string_view id) {
  // A picker closed without a choice keeps the set on the board.
  if (id.empty()) {
    redraw();
    return;
  }
  Preferences& preferences = Preferences::device();
  // "My Set" is remembered as "my_set". The pending id of kSetToLoadKey is dropped because
  // panelWillReShow would otherwise put it in place of this choice.
  preferences.setString(kLastSetKey, LevelSetFiles::normalisedID(id));
  preferences.deleteKey(kSetToLoadKey);
  shouldRebuildLevel = true;
  updateDisplay();
}

void LevelEditorPlayfieldEditPanel::reloadButtonWasPressed() { redraw(); }

bool LevelEditorPlayfieldEditPanel::saveLevelButtonWasPressed() {
  const std::string id = LevelSetFiles::normalisedID(fieldText());
  if (InputField* field = inputField.get()) field->setText(id);
  LevelEditorController* controller = editor();
  if (controller == nullptr) return false;
  // The id becomes a file name and configuration text.
  if (!LevelSetFiles::isSafeID(id)) {
    KDebug::LogError("[LevelEditorPlayfieldEditPanel] A set id may hold only a-z, 0-9, _ and -: '" + id + "'");
    feedback("SAVE REFUSED: a-z 0-9 _ -");
    return false;
  }
  std::string text = controller->workingExportConfigs(id);
  // Carriage returns go before the text is used twice, so the file and the commands run from it
  // hold the same characters.
  std::erase(text, '\r');
  // Written first: on failure the function leaves before the set's present definition is cleared.
  if (!LevelSetFiles::save(id, text)) {
    feedback("SAVE FAILED: " + id);
    return false;
  }
  // Clearing before running the text is the same pair of steps as in
  // LevelSetFiles::defineSavedSets, so the set in memory is defined as it will be when the file is
  // read back.
  controller->clearLevelSet(id);
  CommandDispatch::dispatcher().splitAndExecute(text);
  Preferences::device().setString(kLastSetKey, id);
  if (LevelEditorPlayfield* board = playfieldEditor.get()) LevelEditorBoardSnapshot::snapshotLevelSet(*board, id);
  LevelEditorSnapTextureLibrary::instance().invalidateTextureForSet(id);
  controller->markSetDirty(id, true);
  feedback("SAVED: " + id);
  return true;
}

void LevelEditorPlayfieldEditPanel::playLevelButtonWasPressed() {
  // A refused or failed save stops here, so the game is not restarted with an unsaved board.
  if (!saveLevelButtonWasPressed()) return;
  MapPanel::setTestLevel(LevelSetFiles::normalisedID(fieldText()));
  Preferences::device().save();
  // The game registers its own commands as it boots; the editor's point at controllers the
  // restart destroys.
  CommandDispatch::dispatcher().clearCommandRegistry();
  SceneManager::loadScene(0);
}

void LevelEditorPlayfieldEditPanel::flipVerticallyWasPressed() {
  if (LevelEditorController* controller = editor()) controller->reverseSetIndexes();
  redraw();
}

void LevelEditorPlayfieldEditPanel::flipHorizontallyWasPressed() {
  if (LevelEditorController* controller = editor()) controller->mirrorSpecificRows();
  redraw();
}

void LevelEditorPlayfieldEditPanel::nudgeLeftRightWasPressed(std::int32_t direction) {
  if (LevelEditorController* controller = editor()) controller->nudgeRightLeft(direction);
  redraw();
}

void LevelEditorPlayfieldEditPanel::nudgeUpDownWasPressed(std::int32_t direction) {
  if (LevelEditorController* controller = editor()) controller->nudgeUpDown(direction);
  redraw();
}

void LevelEditorPlayfieldEditPanel::setReportWasPressed() {
  LevelEditorController* controller = editor();
  ProceduralLevelFactory* board = controller ? controller->factory.get() : nullptr;
  if (board == nullptr) return;
  // With no catalogue each set gets an empty list and is therefore reported as used by no level.
  const std::string report = LevelSetReport::build(board->allLevelSetIDs(), [](const std::string& setID) {
    LevelController* catalogue = LevelController::instance();
    return catalogue ? catalogue->levelsContainingSet(setID) : std::vector<std::string>{};
  });
  // The data folder rather than a shared temporary folder, where another user's link could
  // redirect the write.
  const auto path = Files::dataFolder() / "editor" / "setReport.txt";
  Files::createFolder(path.parent_path());
  if (Files::replaceText(path, report)) {
    KDebug::Log("[LevelEditorPlayfieldEditPanel] Set report written to " + path.string());
    feedback("SET REPORT: " + path.string());
  } else {
    feedback("SET REPORT FAILED");
  }
}

}  // namespace carom
