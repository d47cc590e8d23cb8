/*
 * Runs the level builder around the edited level in myLevel, whose place in the catalogue is given
 * by levelIndex, levelAlt and mapID. Opening, navigating, loading and reverting end in
 * changeToLevel, which takes the level or a placeholder, keeps its exported text for a revert and
 * redraws the stack, scores, problems, tags and buttons. Edits change myLevel in place, refresh
 * what depends on it and call showSave(true) to offer saving. Saving hands the exported text to
 * LevelStore; baking stores the exporter's text first and then saves too.
 */
#include "editor/build/LevelEditorBuildPanel.h"

#include <algorithm>
#include <charconv>
#include <regex>

#include "editor/build/LevelEditorLevelNavigator.h"
#include "editor/build/LevelEditorProblemDisplay.h"
#include "editor/build/LevelEditorTagDisplay.h"
#include "editor/build/LevelRevisionLetters.h"
#include "editor/build/LevelTagLines.h"
#include "editor/build/ScoreEstimate.h"
#include "editor/controller/LevelEditorController.h"
#include "editor/details/LevelEditorRowAdvanceIndicators.h"
#include "editor/export/LevelEditorLevelExporter.h"
#include "editor/export/LevelEditorProblemFinder.h"
#include "editor/export/LevelEditorSummary.h"
#include "editor/export/LevelExportFiles.h"
#include "editor/export/LevelSetIds.h"
#include "editor/frame/LevelEditorFeedbackText.h"
#include "editor/info/LevelEditorInfoPanel.h"
#include "editor/panels/EditorDropdown.h"
#include "editor/pickers/LoadLevelPanel.h"
#include "editor/reorder/LevelDragMoverPanel.h"
#include "editor/reorder/LevelOrderManager.h"
#include "editor/snapshots/LevelEditorSetSnapPreview.h"
#include "editor/snapshots/LevelEditorSnapLevelPreview.h"
#include "editor/snapshots/LevelEditorSnapshotRect.h"
#include "editor/store/LevelPatchRepair.h"
#include "editor/store/LevelStore.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/text/AsciiCase.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelMeta.h"
#include "meta/events/EventsController.h"
#include "meta/mapscreen/MapPanel.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/device/Preferences.h"
#include "platform/files/Files.h"
#include "platform/scene/SceneManager.h"
#include "ui/dialogs/InputDialogPanel.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelMessages.h"

namespace carom {
namespace {

constexpr Rgba kRecommended = Rgba::fromHex(0x3CC46BFF);

// May return null, so callers test the result before they use it.
LevelController* catalogue() { return LevelController::instance(); }

// Accepts a text only when the whole of it is an integer: 12 gives 12, while 12a, an empty text, a
// leading space or a number too large for int give no value. The check of the end pointer is what
// turns 12a away, as from_chars alone would stop after 12 and succeed.
std::optional<int> parsedInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string withoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

// Answers false without a catalogue, so callers treat the revision as absent.
bool levelExists(int number, std::string_view letter, std::string_view map) {
  LevelController* levels = catalogue();
  return levels && levels->levelWithNameExists(LevelMeta::compoundLevelID(number, letter, map));
}

}  // namespace

LevelEditorBuildPanel::LevelEditorBuildPanel() = default;
// Defined here, where LevelEditorProblemFinder is a complete type, because destroying the
// unique_ptr in problemFinder_ needs its definition.
LevelEditorBuildPanel::~LevelEditorBuildPanel() = default;

void LevelEditorBuildPanel::awake() {
  addMessageHandler(PanelMessages::panelWillMoveIn, &LevelEditorBuildPanel::panelWillMoveIn);
  addMessageHandler(PanelMessages::panelWillReShow, &LevelEditorBuildPanel::panelWillReShow);
  addMessageHandler(LevelEditorSetSnapPreview::kSetsDidChange, &LevelEditorBuildPanel::levelSetsDidChange);
}

// The payload is a std::string inside std::any, so a receiver has to cast to exactly that type.
void LevelEditorBuildPanel::feedback(const std::string& text) {
  NotificationServer::instance().postNotification(LevelEditorFeedbackText::kEditorEvent, std::any(text));
}

// Fetches the factory from the current editor at first need and keeps the reference. The result is
// null while there is no editor, and a later call tries again.
ProceduralLevelFactory* LevelEditorBuildPanel::board() {
  if (!factory) {
    if (LevelEditorController* editor = LevelEditorController::current()) factory = editor->factory;
  }
  return factory.get();
}

// Creates the finder once a factory exists, because its constructor takes the factory by
// reference. Until then the result is null, and displayProblems and trimSets do nothing.
LevelEditorProblemFinder* LevelEditorBuildPanel::problemFinder() {
  if (!problemFinder_) {
    if (ProceduralLevelFactory* levels = board()) problemFinder_ = std::make_unique<LevelEditorProblemFinder>(*levels);
  }
  return problemFinder_.get();
}

const std::vector<std::string>& LevelEditorBuildPanel::FilteredEventIds() {
  // Retired quests and maps kept for testing.
  static const std::vector<std::string> ids{"editortest",   "testmap",      "test_event",   "qa_map",      "sandbox",
                                            "quest_spring", "quest_winter", "quest_summer", "quest_autumn"};
  return ids;
}

// Panel messages.

void LevelEditorBuildPanel::panelWillMoveIn() {
  altColor = altsExistColor;
  popuplateEventDropdown();
  hideRenumberEditor();
  // Read before anything is shown, since previewLevel overwrites this key with the level it draws.
  // Level 1 is the start when nothing has been stored.
  const std::string id = Preferences::device().getString(kLastLevelKey, "1");
  levelAlt = LevelController::revisionComponentOfID(id).value_or("");
  // Called without navigation, because navigating would show level 1 of the map and store it as
  // the last level. changeMap may also set levelIndex to 1, so the number from the id is assigned
  // after it.
  changeMap(LevelController::mapComponentOfID(id), false);
  levelIndex = std::max(LevelController::numberComponentOfID(id), 1);
  LevelController* levels = catalogue();
  // A null level is fine here: changeToLevel then asks for a placeholder from the index, letter
  // and map set above.
  changeToLevel(levels ? levels->levelWithName(id) : nullptr);
  checkForDirtySets();
}

void LevelEditorBuildPanel::panelWillReShow() {
  Preferences& preferences = Preferences::device();
  // Hands the waiting set over once: its id moves to the last-set key and the waiting key is
  // deleted, so the next showing doesn't repeat it.
  if (preferences.hasKey(kSetToLoadKey)) {
    preferences.setString(kLastSetKey, preferences.getString(kSetToLoadKey));
    preferences.deleteKey(kSetToLoadKey);
  }
  popuplateEventDropdown();
  // The info panels may have changed what the tags read.
  refreshTagDisplay();
  checkForDirtySets();
}

// Takes over set edits made while another panel was in front. The dirty marks are cleared last,
// after levelSetsDidChange has read the sets from the stack and redrawn the level.
void LevelEditorBuildPanel::checkForDirtySets() {
  LevelEditorSnapLevelPreview* stack = snapLevelMaker.get();
  if (stack == nullptr || !stack->hasDirtySets()) return;
  KDebug::LogGreen("NEED TO REFRESH LEVEL SETS AND SET SAVE!");
  levelSetsDidChange();
  stack->clearDirtySets();
}

// Maps.

void LevelEditorBuildPanel::popuplateEventDropdown() {
  // The main map has to stay at index 0, because setEventIDOnDropdown falls back to that index. It
  // is added before the sorting, which covers the event ids alone.
  eventIdList = {kMainMap};
  std::vector<std::string> ids;
  // The editor's own scene has no events.
  if (const auto* events = findObjectOfType<EventsController>()) ids = events->allEventIds();
  std::sort(ids.begin(), ids.end());
  const auto& filtered = FilteredEventIds();
  for (const std::string& id : ids) {
    // Filtered ids are compared without regard to case, so QA_Map is hidden by qa_map as well.
    const bool hidden = std::any_of(filtered.begin(), filtered.end(),
                                    [&id](const std::string& retired) { return AsciiCase::equal(retired, id); });
    if (!hidden) eventIdList.push_back(id);
  }
  if (EditorDropdown* dropdown = eventDropdown.get()) {
    dropdown->setOptions(eventIdList);
    dropdown->onValueChanged = [this](int index) { eventDropdownValueDidChangeCallback(index); };
  }
  // Runs after setOptions, since the index is worked out from the new list.
  setEventIDOnDropdown();
}

// Shows the current map without acting as a choice by the user. ignoreCallback is raised around
// the change, so eventDropdownValueDidChangeCallback would return at once if it were reached.
void LevelEditorBuildPanel::setEventIDOnDropdown() {
  EditorDropdown* dropdown = eventDropdown.get();
  if (dropdown == nullptr) return;
  ignoreCallback = true;
  const auto at = std::find(eventIdList.begin(), eventIdList.end(), mapID);
  // The main map is held as an empty mapID, which isn't in the list, so it ends up at index 0,
  // where its entry stands.
  dropdown->setValueWithoutNotify(at == eventIdList.end() ? 0 : static_cast<int>(at - eventIdList.begin()));
  ignoreCallback = false;
}

void LevelEditorBuildPanel::eventDropdownValueDidChangeCallback(int index) {
  if (ignoreCallback || index < 0 || index >= static_cast<int>(eventIdList.size())) return;
  const std::string id = eventIdList[static_cast<std::size_t>(index)];
  KDebug::LogOrange("EVENT CHANGED: " + id);
  changeMap(id, true);
}

// Switches the map and goes back to level 1. An id equal to the current mapID changes nothing, so
// the level index survives. With navigate false the caller must show a level itself.
void LevelEditorBuildPanel::changeMap(std::optional<std::string_view> newMapID, bool navigate) {
  const std::string id(newMapID.value_or(""));
  if (id == mapID) return;
  levelIndex = 1;
  EditorDropdown* dropdown = eventDropdown.get();
  if (AsciiCase::equal(id, kMainMap)) {
    // The main map is kept as an empty id, both here and in the preferences. It must be cleared
    // before navigating, because navigateToNextLevel builds its level ids from mapID.
    mapID.clear();
    Preferences::device().setString(kLastMapKey, "");
    if (navigate) navigateToNextLevel(0);
    if (dropdown) dropdown->setColour(Rgba::white());
    return;
  }
  if (dropdown) dropdown->setColour(eventMapsColor);
  // Set before the dropdown is updated and before navigating, as both read mapID.
  mapID = id;
  Preferences::device().setString(kLastMapKey, id);
  setEventIDOnDropdown();
  if (navigate) navigateToNextLevel(0);
}

// Showing a level.

void LevelEditorBuildPanel::changeToLevel(std::shared_ptr<LevelMeta> newLevel) {
  // Takes a share in the level, so later edits work on this same object rather than on a copy.
  myLevel = std::move(newLevel);
  if (!myLevel) {
    // The placeholder takes the number, letter and map the panel points at. It hasn't been saved
    // yet, so the save buttons are shown for it.
    if (LevelController* levels = catalogue()) myLevel = levels->generatePlaceholderLevel(levelIndex, levelAlt, mapID);
    showSave(true);
  } else {
    showSave(false);
  }
  if (!myLevel) {
    KDebug::LogError("[LEVEL EDITOR BUILD PANEL] No level " + std::to_string(levelIndex) + " and no level 1 to copy");
    return;
  }
  // Taken before any edit, so revertButtonWasPressed can bring back the level as it was when
  // shown. Later refreshes don't renew it; another changeToLevel does.
  levelToRevertConfig = myLevel->exportConfig();
  if (Text* label = levelFilenameLabel.get()) label->text = "LEVEL NAME: [" + mapID + "_" + myLevel->levelID + "]";
  refreshLevelDisplay();
  refreshInfoAndTags();
  updateBoostRecommendation();
  LevelEditorController::setLastMode(kLevelMode);
}

// previewLevel comes first because it computes the scores that updateScoreLabel prints. The notice
// goes out last and carries the shared pointer to the level, so receivers must cast to that type.
void LevelEditorBuildPanel::refreshLevelDisplay() {
  previewLevel();
  updateScoreLabel();
  displayProblems();
  handleAltButtons();
  if (myLevel) NotificationServer::instance().postNotification(kLevelDidChange, std::any(myLevel));
}

void LevelEditorBuildPanel::refreshInfoAndTags() {
  if (LevelEditorInfoPanel* info = infoPanel.get()) info->RefreshPanel();
  refreshTagDisplay();
}

void LevelEditorBuildPanel::previewLevel() {
  if (!myLevel) {
    KDebug::LogError("[LEVEL EDITOR BUILD PANEL] Attempting to preview level when none has been set!");
    return;
  }
  scoreAverage = scoreHighestMin = -1;
  // Every preview records its level, which is how panelWillMoveIn finds it again.
  Preferences::device().setString(kLastLevelKey, myLevel->itemID);
  totalRows = myLevel->rowsToStar(3);
  LevelEditorSnapLevelPreview* stack = snapLevelMaker.get();
  if (stack) {
    stack->reset();
    stack->setTotalRows(totalRows, myLevel->startRowAdvance);
  }
  if (LevelEditorRowAdvanceIndicators* marks = rowAdvance.get()) {
    marks->reset();
    marks->showAdvance(myLevel->startRowAdvance, totalRows);
  }
  levelSetList.clear();
  // Flattens the entries into one list with an empty id between them. Two entries that split into
  // s1, s2 and s3 give s1, s2, an empty id, s3.
  for (std::size_t e = 0; e < myLevel->levelSets.size(); ++e) {
    if (e > 0) levelSetList.emplace_back();
    for (const std::string& id : LevelSetIds::split(myLevel->levelSets[e])) levelSetList.push_back(id);
  }
  ProceduralLevelFactory* levels = board();
  int rows = 0;
  for (const std::string& id : levelSetList) {
    // An empty id counts as one row. With 4, 3 and 5 rows in s1, s2 and s3, the list above makes 4
    // + 3 + 1 + 5 = 13 rows. Without a factory each set also counts as one.
    const int count = id.empty() || !levels ? 1 : levels->rowsInLevelSet(id);
    const bool generated = !id.empty() && levels && levels->levelSetHasProceduralContent(id);
    if (stack) stack->addLevelSet(id, count, generated);
    rows += count;
  }
  // Fills the stack up to totalRows with blank single rows: 13 rows out of 15 adds two. They go to
  // the stack alone, not to levelSetList, so the score estimate doesn't see them.
  if (rows < totalRows) {
    KDebug::LogRed("MISSING ROWS");
    for (; rows < totalRows; ++rows) {
      if (stack) stack->addLevelSet("", 1, false);
    }
  }
  // A level without sets keeps these zeros, because updateScoreAverages returns early for an empty
  // list.
  scoreAverage = scoreHighestMin = 0;
  updateScoreAverages();
}

// Works on the levelSetList built by previewLevel, so that has to be current. On an early return
// both scores keep their previous values.
void LevelEditorBuildPanel::updateScoreAverages() {
  ProceduralLevelFactory* levels = board();
  if (levelSetList.empty() || levels == nullptr || !myLevel) return;
  const ScoreEstimate estimate =
      ScoreEstimate::compute(*levels, levelSetList, myLevel->baseHPOffset, myLevel->compoundLevelID());
  scoreAverage = estimate.average;
  scoreHighestMin = estimate.highestMin;
}

void LevelEditorBuildPanel::updateScoreLabel() {
  if (Text* label = scoreMinMaxLabel.get()) {
    label->text =
        "Score Min - Average: " + std::to_string(scoreAverage) + "| MAX value: " + std::to_string(scoreHighestMin);
  }
}

void LevelEditorBuildPanel::refreshScoreAverages() {
  updateScoreAverages();
  updateScoreLabel();
}

// Rebuilds the problem lines from the hidden first line. That line has to survive, since the next
// refresh clones it again.
void LevelEditorBuildPanel::displayProblems() {
  LevelEditorProblemFinder* finder = problemFinder();
  LevelEditorProblemDisplay* first = firstProblemItem.get();
  if (finder == nullptr || first == nullptr || !myLevel) return;
  Transform* list = first->transform()->parent();
  // The template leaves the list while the other lines go.
  first->transform()->setParent(list->parent(), false);
  // Copied into a local vector, because destroying the lines changes the children of the list
  // while the loop runs.
  const std::vector<Transform*> lines = list->children();
  for (Transform* line : lines) destroyImmediate(line->gameObject());
  first->transform()->setParent(list, false);
  first->gameObject()->setActive(false);
  // Empties the finder's report, which is shared between levels, before the new one is made.
  finder->reset();
  finder->generateReportForLevel(*myLevel);
  for (const LevelEditorProblem& problem : finder->problems) {
    GameObject* line = instantiate(*first->gameObject(), list);
    // The clone is hidden like its pattern and has to be switched on.
    line->setActive(true);
    if (auto* display = line->getComponent<LevelEditorProblemDisplay>()) display->reset(problem);
  }
}

void LevelEditorBuildPanel::refreshTagDisplay() {
  LevelEditorTagDisplay* display = tags.get();
  ProceduralLevelFactory* levels = board();
  if (display == nullptr || levels == nullptr || !myLevel) return;
  // Computed anew from myLevel at each refresh, so edits to its sets show up in the tags.
  const LevelEditorSummary summary(*myLevel, *levels);
  display->reset();
  display->addTags(summary.mechs);
  display->addTags(summary.mods);
  display->addTags(LevelTagLines::extraTags(*myLevel));
}

// Switches between two states. With unsaved changes it shows save, revert and the red save-as;
// otherwise play and the plain save-as. The play button is thus hidden until the changes are saved
// or reverted.
void LevelEditorBuildPanel::showSave(bool show) {
  setActive(saveButton, show);
  setActive(revertButton, show);
  setActive(saveAsButtonRed, show);
  setActive(playButton, !show);
  setActive(saveAsButton, !show);
}

// Revisions and navigation.

void LevelEditorBuildPanel::handleAltButtons() {
  const std::optional<std::string> next = LevelRevisionLetters::next(levelAlt);
  // A revision can be created when a next letter exists and isn't taken at this number on this
  // map.
  const bool canCreate = next && !levelExists(levelIndex, *next, mapID);
  if (Text* label = createAltButtonLabel.get()) {
    if (canCreate) label->text = "CREATE REV: " + *next;
    // The label's parent is the button itself, so this hides or shows the whole button.
    if (Transform* button = label->transform()->parent()) button->gameObject()->setActive(canCreate);
  }
  setActive(promoteAltButton, !levelAlt.empty());
  // Revision a stands for having revisions at all; later letters aren't looked up.
  const bool hasRevisions = levelExists(levelIndex, "a", mapID);
  if (LevelEditorLevelNavigator* navigator = levelNavigator.get()) {
    navigator->setLevelLabelColor(hasRevisions ? altsExistColor : Rgba::white());
  }
}

// Steps through stored revisions before it changes the number. Going forward from 12 shows 12a if
// that is the next letter and is stored; if not, the letter is dropped and 13 follows. An amount
// of 0 shows the level at levelIndex without a letter, as after a change of map or a promotion.
void LevelEditorBuildPanel::navigateToNextLevel(int amount) {
  const std::optional<std::string> letter = amount < 0   ? LevelRevisionLetters::previous(levelAlt)
                                            : amount > 0 ? LevelRevisionLetters::next(levelAlt)
                                                         : std::nullopt;
  LevelController* levels = catalogue();
  if (levels == nullptr) return;
  if (letter && levelExists(levelIndex, *letter, mapID)) {
    levelAlt = *letter;
    changeToLevel(levels->levelWithName(LevelMeta::compoundLevelID(levelIndex, levelAlt, mapID)));
    return;
  }
  levelAlt.clear();
  // Kept at 1 or more, because clamp needs its upper bound not to lie below the lower one. With a
  // highest level of 40, stepping on from 40 stays at 40.
  const int highest = std::max(levels->highestAvailableLevel(std::nullopt), 1);
  levelIndex = std::clamp(levelIndex + amount, 1, highest);
  changeToLevel(levels->levelWithNumber(levelIndex, "", mapID));
}

void LevelEditorBuildPanel::altAButtonWasPressed() {
  const std::optional<std::string> next = LevelRevisionLetters::next(levelAlt);
  if (!next || !myLevel) return;
  // Writes the current level under the next letter. Baking also defines it in the catalogue, so
  // the step forward after it finds the new revision and shows it.
  bakeLevel(*myLevel, LevelMeta::compoundLevelID(levelIndex, *next, mapID));
  navigateToNextLevel(1);
}

void LevelEditorBuildPanel::promoteAltWasPressed() {
  if (levelAlt.empty()) return;
  // Swaps the revision with the level that has no letter. Navigating by 0 then drops the letter
  // and shows what now stands at the plain number.
  LevelOrderManager::swapLevels(LevelMeta::compoundLevelID(levelIndex, "", mapID),
                                LevelMeta::compoundLevelID(levelIndex, levelAlt, mapID));
  navigateToNextLevel(0);
}

void LevelEditorBuildPanel::moverButtonWasPressed() {
  // The map id travels as a std::string, the type the receiver has to cast to.
  MenuController::showUI(LevelDragMoverPanel::kPanelName, std::any(mapID));
}

// Sets.

void LevelEditorBuildPanel::levelSetsDidChange() {
  LevelEditorSnapLevelPreview* stack = snapLevelMaker.get();
  if (stack == nullptr || !myLevel) return;
  // The stack closes an entry at every preview without a set, the rows it fills up included.
  std::vector<std::string> entries = stack->currentLevelSets();
  std::erase(entries, std::string());
  // Replaced before the redraw, because previewLevel rebuilds the stack from myLevel and would
  // otherwise bring the old sets back.
  myLevel->levelSets = std::move(entries);
  showChangedSets();
}

// Common end of the set edits. They have already changed myLevel, so it is drawn again and offered
// for saving.
void LevelEditorBuildPanel::showChangedSets() {
  refreshLevelDisplay();
  refreshInfoAndTags();
  showSave(true);
}

void LevelEditorBuildPanel::trimSets() {
  LevelEditorProblemFinder* finder = problemFinder();
  if (finder == nullptr || !myLevel) return;
  finder->trimLevelSets(*myLevel);
  showChangedSets();
}

void LevelEditorBuildPanel::levelSnapshotWasPressed() {
  LevelEditorSnapLevelPreview* stack = snapLevelMaker.get();
  LevelEditorSnapshotRect* frame = LevelEditorSnapshotRect::instance();
  if (stack == nullptr || frame == nullptr || !myLevel || !stack->myRect) return;
  frame->showTitle = false;
  // Fits the snapshot frame to the stack's rectangle, so it must come before the picture is taken.
  frame->resetRect(*stack->myRect);
  const bool written = frame->snapshotLevel(myLevel->levelID);
  feedback((written ? "SNAPSHOT: " : "SNAPSHOT FAILED: ") + myLevel->levelID);
}

void LevelEditorBuildPanel::editSetsButtonWasPressed() { MenuController::showUI(LevelEditorController::kEditPanel); }

// Scores and boosts.

void LevelEditorBuildPanel::setDefaultScoresWasPressed() {
  if (!myLevel) return;
  // Refreshes the average first, so the star scores follow the sets as they are now and not a
  // value cleared by resetBoard.
  updateScoreAverages();
  // Stars count from 1 and the factors from 0, so kEstimateStarFactors needs five entries. With an
  // average of 1000 and a factor of 0.5, that star would be set to 500.
  for (int star = 1; star <= 5; ++star) myLevel->setStarScore(star, scoreAverage * kEstimateStarFactors[star - 1]);
  updateScoreLabel();
  if (LevelEditorInfoPanel* info = infoPanel.get()) info->RefreshPanel();
  showSave(true);
}

void LevelEditorBuildPanel::minMaxScoreButtonPressed() { refreshScoreAverages(); }

void LevelEditorBuildPanel::resetBoard() {
  // The value -1 stands for no estimate; the next refresh of the averages replaces it.
  scoreAverage = scoreHighestMin = -1;
  updateScoreLabel();
}

void LevelEditorBuildPanel::toggleBoostReccyOnLevel(const std::string& boostID) {
  if (!myLevel) return;
  const auto& current = myLevel->boostRecommendations;
  // Worked out before the change, because current refers to the level's own list, which the next
  // call alters.
  const bool recommended = std::find(current.begin(), current.end(), boostID) != current.end();
  myLevel->setBoostRecommendation(boostID, !recommended);
  updateBoostRecommendation();
  showSave(true);
}

// Paints the three indicators from the level's list rather than flipping their colour, so they are
// right after a toggle and after a change of level alike. The ids here must match those handed to
// toggleBoostReccyOnLevel.
void LevelEditorBuildPanel::updateBoostRecommendation() {
  const auto paint = [this](const Ref<Image>& indicator, const char* boostID) {
    Image* image = indicator.get();
    if (image == nullptr || !myLevel) return;
    const auto& current = myLevel->boostRecommendations;
    image->color = std::find(current.begin(), current.end(), boostID) != current.end() ? kRecommended : Rgba::white();
  };
  paint(superWumbleReccy, "superwumble");
  paint(canOWumblesReccy, "canofwumbles");
  paint(bounceVisionReccy, "bouncevision");
}

// Renumbering.

void LevelEditorBuildPanel::renumberWasPressed() {
  InputField* input = renumberInput.get();
  if (input == nullptr || !myLevel) return;
  // Starts from the present number, so confirming without typing changes nothing and just closes
  // the field.
  input->setText(std::to_string(myLevel->levelNumber));
  input->gameObject()->setActive(true);
}

void LevelEditorBuildPanel::hideRenumberEditor() { setActive(renumberInput, false); }

void LevelEditorBuildPanel::renumberEditorDidComplete() {
  InputField* input = renumberInput.get();
  if (input == nullptr) return;
  const int number = parsedInt(input->text()).value_or(0);
  if (myLevel && number != myLevel->levelNumber) {
    myLevel->levelNumber = number;
    // Kept in step with the number, because saveButtonWasPressed saves under itemID. The file is
    // thus written under the new number at the next save, not here.
    myLevel->itemID = std::to_string(number);
    levelIndex = number;
    refreshLevelDisplay();
    showSave(true);
  }
  hideRenumberEditor();
}

// Saving, loading and reverting.

void LevelEditorBuildPanel::saveButtonWasPressed() {
  if (myLevel) saveLevel(myLevel->itemID, true);
}

void LevelEditorBuildPanel::SaveLevelAsButtonWasPressed() {
  // The name typed in becomes the save name and may differ from the level's own id.
  InputDialogPanel::showInputDialog(
      "Save Level As:", "SAVE", "CANCEL",
      [this](const std::string& name) {
        KDebug::LogGreen("SAVING LEVEL AS " + name);
        saveLevel(name, true);
      },
      [] { KDebug::Log("CANCEL"); });
}

// Saves myLevel and reports the result. If the store refuses the name, showSave isn't called, so
// the buttons stay as they were and the changes can still be saved under another name.
void LevelEditorBuildPanel::saveLevel(const std::string& name, bool reparse) {
  if (!myLevel) return;
  // Levels spell the main map as main, while the panel keeps it as an empty id. It must be set
  // before the export below reads the level.
  myLevel->mapId = mapID.empty() ? "main" : mapID;
  if (saveLevel(*myLevel, name, reparse)) {
    showSave(false);
    feedback("SAVED: " + name);
  } else {
    feedback("SAVE REFUSED: a-z 0-9 _ -");
  }
}

// Exports any given level under a name and stores the text without carriage returns. It gives no
// feedback and leaves the buttons alone, so bakeLevel can use it too.
bool LevelEditorBuildPanel::saveLevel(LevelMeta& theLevel, const std::string& withName, bool reparse) {
  const std::string text = withoutCarriageReturns(theLevel.exportConfig(withName));
  return LevelStore::saveLevelContent(text, withName, reparse);
}

void LevelEditorBuildPanel::loadLevelButtonWasPressed() {
  LoadLevelPanel::showLoadDialog(
      "LOAD", "CANCEL",
      [this](const std::string& name) {
        KDebug::LogGreen("LOADING LEVEL AS " + name);
        loadLevel(name);
      },
      [] { KDebug::Log("CANCEL"); });
}

void LevelEditorBuildPanel::loadLevel(const std::string& name) {
  KDebug::LogGreen("LOADING " + name);
  // A purely numeric name also moves levelIndex, so a placeholder gets the wanted number if the
  // catalogue doesn't hold the level.
  if (const auto number = parsedInt(name)) levelIndex = *number;
  setActive(playButton, true);
  setActive(saveButton, true);
  setActive(saveAsButton, true);
  setActive(saveAsButtonRed, false);
  LevelController* levels = catalogue();
  changeToLevel(levels ? levels->levelWithName(name) : nullptr);
}

void LevelEditorBuildPanel::revertButtonWasPressed() {
  if (!myLevel) return;
  // Copied, since changeToLevel replaces myLevel.
  const std::string id = myLevel->levelID;
  // The kept export is a text of commands. Running it defines the level again as it was when
  // shown, and the lookup below then fetches that definition.
  CommandDispatch::dispatcher().splitAndExecute(levelToRevertConfig);
  LevelController* levels = catalogue();
  changeToLevel(levels ? levels->levelWithName(id) : nullptr);
}

// Playing, exporting and baking.

void LevelEditorBuildPanel::playButtonWasPressed() {
  if (!myLevel) return;
  LevelEditorController* editor = LevelEditorController::current();
  // Inside the running game the editor just unloads and the level starts there. The standalone
  // editor has to load the game's scene instead.
  if (editor && editor->isEmbedded) {
    editor->unloadEditor();
    LevelController::shouldReturnToLevelEditorOnLevelFinish = true;
    MapPanel::forceStartLevel(myLevel->levelNumber, myLevel->revision, mapID);
    return;
  }
  // Shown one frame before playInEditorScene, so the panel has a chance to be drawn before the
  // scene load takes over.
  MenuController::showUI(kLoadingPanel);
  // The panel is passed as a parameter and not captured. A coroutine keeps its parameters in its
  // own frame, while captures would go with the temporary lambda at the first suspension. The Ref
  // is tested after the wait, as the panel may be gone by then.
  startRoutine([](Ref<LevelEditorBuildPanel> self) -> Routine {
    co_await nextFrame();
    if (LevelEditorBuildPanel* panel = self.get()) panel->playInEditorScene();
  }(Ref<LevelEditorBuildPanel>(this)));
}

void LevelEditorBuildPanel::playInEditorScene() {
  if (!myLevel) return;
  // The search matches anywhere in the id, and the letters are optional: 12 and 12b count as
  // numbered, while an id without a digit does not.
  static const std::regex numbered("\\d+[abc]*");
  if (std::regex_search(myLevel->levelID, numbered)) {
    LevelController::shouldReturnToLevelEditorOnLevelFinish = true;
    MapPanel::setTestLevel(myLevel->levelNumber, myLevel->revision, mapID);
  } else {
    // A level without a number can't be started by number, so a copy is baked under the test
    // number and that one is played.
    bakeLevel(*myLevel, std::to_string(kTestLevelNumber));
    MapPanel::setTestLevel(kTestLevelNumber, "", "");
  }
  // Written out before the scene load, so the game that boots next reads the current values.
  Preferences::device().save();
  // The game registers its own commands as it boots; the editor's point at controllers the
  // restart destroys.
  CommandDispatch::dispatcher().clearCommandRegistry();
  SceneManager::loadScene(0);
}

void LevelEditorBuildPanel::exportButtonWasPressed() {
  LevelEditorController* editor = LevelEditorController::current();
  if (editor == nullptr || !myLevel) return;
  const bool written = LevelExportFiles(*editor).exportLevel(*myLevel);
  hasExportedBefore = true;
  feedback(written ? "EXPORTED: " + myLevel->levelID : "EXPORT FAILED: " + myLevel->levelID);
}

void LevelEditorBuildPanel::remoteConfigButtonWasPressed() {
  LevelEditorController* editor = LevelEditorController::current();
  if (editor == nullptr || !myLevel) return;
  const bool written = LevelExportFiles(*editor).bakeLevelForRemoteConfig(*myLevel, "");
  feedback(written ? "REMOTE CONFIG: " + myLevel->levelID : "REMOTE CONFIG FAILED: " + myLevel->levelID);
}

// Bakes the level on show and reports the outcome. The other overload does the work and stays
// silent, which suits the bake of the whole catalogue.
void LevelEditorBuildPanel::bakeLevel(const std::string& levelName) {
  if (!myLevel) return;
  myLevel->mapId = mapID.empty() ? "main" : mapID;
  KDebug::LogGreen("BAKE LEVEL: " + levelName);
  feedback((bakeLevel(*myLevel, levelName) ? "BAKED: " : "BAKE FAILED: ") + myLevel->levelID);
}

bool LevelEditorBuildPanel::bakeLevel(LevelMeta& theLevel, std::string levelName) {
  LevelEditorController* editor = LevelEditorController::current();
  if (editor == nullptr) return false;
  // An empty name falls back to the item id, and to the level id if that is empty too.
  if (levelName.empty()) levelName = theLevel.itemID.empty() ? theLevel.levelID : theLevel.itemID;
  const std::string text = LevelEditorLevelExporter(*editor).levelExport(theLevel, levelName, true);
  // The bake defines its sets and its level at once, so the catalogue holds what was baked.
  if (!LevelStore::saveBakeToResources(text, levelName, true)) return false;
  // Stores the editable form beside the baked one, without a reparse because the bake has already
  // defined the level. The result is true only if both were written.
  return saveLevel(theLevel, levelName, false);
}

void LevelEditorBuildPanel::testButtonWasPressed() { startRoutine(bakeEverything()); }

// Bakes one level per frame, so the editor keeps running between levels. The two-argument
// bakeLevel takes each level under its own id and posts no feedback.
Routine LevelEditorBuildPanel::bakeEverything() {
  LevelController* levels = catalogue();
  if (levels == nullptr) co_return;
  // A local copy lives in the coroutine's frame, so bakes that define levels again don't disturb
  // the loop.
  const std::vector<LevelController::LevelRef> all = levels->allLevels();
  for (const auto& level : all) {
    if (level) bakeLevel(*level, "");
    co_await nextFrame();
  }
}

// Dumps.

void LevelEditorBuildPanel::saveAllTags() {
  ProceduralLevelFactory* levels = board();
  if (levels == nullptr) return;
  // The empty id stands for the main map, which comes first. The events follow in sorted order, so
  // the layout of the file doesn't depend on the order they are delivered in.
  std::string text = LevelTagLines::allTagsForMap("", *levels);
  std::vector<std::string> events;
  if (const auto* controller = findObjectOfType<EventsController>()) events = controller->allEventIds();
  std::sort(events.begin(), events.end());
  for (const std::string& id : events) text += LevelTagLines::allTagsForMap(id, *levels);
  const auto path = Files::dataFolder() / "editor" / "allTags.txt";
  // The folder has to exist before the text is written.
  Files::createFolder(path.parent_path());
  feedback(Files::replaceText(path, text) ? "TAGS: " + path.string() : "TAGS FAILED");
}

void LevelEditorBuildPanel::summarizeEverything() {
  ProceduralLevelFactory* levels = board();
  LevelController* catalogue = LevelController::instance();
  if (levels == nullptr || catalogue == nullptr) return;
  std::string text;
  // Stops at the first missing number: with levels 1 to 5 and 7 stored, the summary ends at 5.
  // Revisions are left out, since the letter is always empty.
  for (int number = 1; number <= LevelController::kMaxLevelNumber; ++number) {
    if (!catalogue->levelWithNameExists(LevelMeta::compoundLevelID(number, "", mapID))) break;
    const auto level = catalogue->levelWithNumber(number, "", mapID);
    if (!level) break;
    text += LevelEditorSummary(*level, *levels).toString() + "\n";
  }
  // The summaries go to the log and not to a file.
  KDebug::LogBlack(text);
  feedback("SUMMARIES LOGGED");
}

void LevelEditorBuildPanel::fixLevelPatchButtonWasPressed() {
  feedback("FIXED FILES: " + std::to_string(LevelPatchRepair::fixLevelPatch()));
}

void LevelEditorBuildPanel::showLevelInfoButtonWasPressed() { MenuController::showUI(kInfoPanel); }

}  // namespace carom
