/*
 * Shows a level's start and scoring numbers, objective and hard mark, and writes edits back. When
 * the panel moves in, the items are made once and then filled from the record the builder holds.
 * An item's change runs the other way, through writeValues into that same shared record, and the
 * builder is told to show its save. kInfoValues, valuesOf and the indices in writeValues are
 * matched by position alone. currentLevel is fetched anew at each RefreshPanel, so the buttons act
 * on the level of the last refresh.
 */
#include "editor/info/LevelEditorInfoPanel.h"

#include <any>
#include <cmath>

#include "editor/build/LevelEditorBuildPanel.h"
#include "editor/details/LevelEditorRowDetailItem.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelMeta.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelMessages.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

// The start number only seeds an item until RefreshPanel puts the level's own over it. fullRefresh
// becomes the item's doNotifyChanges, which decides how far a change is carried.
struct InfoValue {
  const char* title;
  const char* description;
  float start;
  float increment;
  bool fullRefresh;
};

// The row's position is its identity: "ROWS [3]" at index 2 is the third entry of valuesOf and
// value(2) in writeValues. A row added or moved here must be added or moved there too.
constexpr InfoValue kInfoValues[] = {
    {"ROW ADVANCE", "Rows that show at level start", 3, 1, true},
    {"HP OFFSET", "the base HP for all blocks", 1, 1, true},
    {"ROWS [3]", "rows in 3 star level", 10, 1, true},
    {"SCORE [1]", "needed to get 1 star", 10, 1, false},
    {"SCORE [2]", "needed to get 2 stars", 15, 1, false},
    {"SCORE [3]", "needed to get 3 stars", 20, 1, false},
    {"starting wumbs", "wumble balls at start", 20, 1, false},
    {"objective count", "things to collect", 10, 2, false},
};
constexpr std::size_t kValues = std::size(kInfoValues);
constexpr Rgba kDarkItem{0.2f, 0.2f, 0.2f, 1.0f};

// Indexed by the number of the LevelObjectiveMode, so the order must follow the enum. The count is
// also where the objective button wraps round.
constexpr const char* kObjectiveLabels[] = {"CLEAR ALL", "ICE CREAMS", "PIGATAS", "PINEAPPLES", "OOZES", "PAINTING"};
constexpr int kObjectives = static_cast<int>(std::size(kObjectiveLabels));

bool isPainting(const LevelMeta& level) { return level.objectiveMode == LevelObjectiveMode::painting; }

// In the order of kInfoValues. A painting level shows 16 as its objective count, whatever its
// record holds.
std::vector<float> valuesOf(const LevelMeta& level) {
  return {static_cast<float>(level.startRowAdvance),
          static_cast<float>(level.baseHPOffset),
          static_cast<float>(level.rowsToStar(3)),
          static_cast<float>(level.scoreNeededForStar(1)),
          static_cast<float>(level.scoreNeededForStar(2)),
          static_cast<float>(level.scoreNeededForStar(3)),
          static_cast<float>(level.startingBallCount),
          static_cast<float>(isPainting(level) ? LevelEditorInfoPanel::kPaintingObjectiveCount : level.objectiveCount)};
}

}  // namespace

void LevelEditorInfoPanel::awake() {
  addMessageHandler(PanelMessages::panelWillMoveIn, &LevelEditorInfoPanel::panelWillMoveIn);
  addMessageHandler(LevelEditorRowDetailItem::kDidChange, &LevelEditorInfoPanel::LevelEditorRowDetailItemDidChange);
}

// A number outside the table gives the error text instead of a read past the array: 5 gives
// PAINTING, 6 and -1 give the error.
std::string LevelEditorInfoPanel::objectiveLabelText(int objective) {
  return objective >= 0 && objective < kObjectives ? kObjectiveLabels[objective] : "ERROR! TYPE NOT FOUND";
}

// Searches only while the reference is empty. The result can still be null, so callers check it.
LevelEditorBuildPanel* LevelEditorInfoPanel::builder() {
  if (!buildPanel) buildPanel = Ref<LevelEditorBuildPanel>(findObjectOfType<LevelEditorBuildPanel>(true));
  return buildPanel.get();
}

void LevelEditorInfoPanel::panelWillMoveIn() {
  if (!bootstrapped) bootstrap();
  RefreshPanel();
}

// The flag goes up first, so the items are made at most once. If the template yields no item the
// loop stops, detailItems stays shorter than kValues, and writeValues then leaves the record
// alone.
void LevelEditorInfoPanel::bootstrap() {
  bootstrapped = true;
  for (std::size_t i = 0; i < kValues; ++i) {
    GameObject* made = instantiate(detailItemTemplate, levelDetailsParent.get());
    auto* item = made ? made->getComponent<LevelEditorRowDetailItem>() : nullptr;
    if (item == nullptr) return;
    const InfoValue& value = kInfoValues[i];
    made->setName(std::string(value.title) + " detail");
    item->setOnlyIntegers(true);
    item->reset(value.start, value.start, value.title, value.description, value.increment);
    item->doNotifyChanges = value.fullRefresh;
    if (i % 2 == 0) item->setImageBackground(kDarkItem);
    detailItems.emplace_back(item);
  }
}

// currentLevel is replaced even by null. The old numbers then stay on screen, but the buttons and
// writeValues do nothing.
void LevelEditorInfoPanel::RefreshPanel() {
  LevelEditorBuildPanel* panel = builder();
  currentLevel = panel ? panel->currentLevelMeta() : nullptr;
  if (!currentLevel || !bootstrapped) return;
  const std::vector<float> values = valuesOf(*currentLevel);
  for (std::size_t i = 0; i < detailItems.size() && i < values.size(); ++i) {
    if (LevelEditorRowDetailItem* item = detailItems[i].get()) item->setCurrent(values[i]);
  }
  showHard();
  if (Text* label = objectiveLabel.get()) {
    label->text = objectiveLabelText(static_cast<int>(currentLevel->objectiveMode));
  }
  LevelController* catalogue = LevelController::instance();
  setActive(docBlockIndicator, catalogue && catalogue->isDocBlockInLevel(currentLevel->levelNumber,
                                                                         currentLevel->revision, currentLevel->mapId));
}

void LevelEditorInfoPanel::showHard() {
  Image* indicator = hardLevelIndicator.get();
  LevelController* catalogue = LevelController::instance();
  if (indicator == nullptr || !currentLevel || catalogue == nullptr) return;
  indicator->sprite =
      PanelStyle::vectorSprite(catalogue->isLevelHard(currentLevel->itemID) ? isHardIcon : isNormalIcon);
}

void LevelEditorInfoPanel::writeValues() {
  // The lambda below indexes detailItems without a check, so a short list must be turned away
  // here.
  if (!currentLevel || detailItems.size() < kValues) return;
  // Drops the fraction towards zero, so 3.9 is written as 3. An empty reference reads as 0.
  const auto value = [this](std::size_t i) {
    const LevelEditorRowDetailItem* item = detailItems[i].get();
    return item ? static_cast<int>(std::trunc(item->currentValue)) : 0;
  };
  LevelMeta& level = *currentLevel;
  level.startRowAdvance = value(0);
  level.baseHPOffset = value(1);
  level.setRowsToStar(3, value(2));
  level.setStarScore(1, value(3));
  level.setStarScore(2, value(4));
  level.setStarScore(3, value(5));
  level.startingBallCount = value(6);
  // Uses the mode already in the record, so objectiveMode must be set before writeValues is
  // called.
  level.objectiveCount = isPainting(level) ? kPaintingObjectiveCount : value(7);
}

// The record is written before the refresh, because RefreshPanel reads it back into the items and
// would otherwise restore the old number. A change of "ROWS [3]" goes on to redraw the builder's
// level; a change of "SCORE [1]" stops after the write.
void LevelEditorInfoPanel::LevelEditorRowDetailItemDidChange(LevelEditorRowDetailItem* theItem) {
  LevelEditorBuildPanel* panel = builder();
  if (panel) panel->showSave(true);
  writeValues();
  if (theItem == nullptr || !theItem->doNotifyChanges) return;
  RefreshPanel();
  if (panel) panel->refreshLevelDisplay();
}

void LevelEditorInfoPanel::objectiveButtonWasPressed() {
  if (!currentLevel) return;
  // Steps through the labels in a ring: from PAINTING, (5 + 1) % 6 is 0, which is CLEAR ALL.
  const int next = (static_cast<int>(currentLevel->objectiveMode) + 1) % kObjectives;
  currentLevel->objectiveMode = static_cast<LevelObjectiveMode>(next);
  if (Text* label = objectiveLabel.get()) label->text = objectiveLabelText(next);
  // Entering painting stores the fixed count of 16 and shows it. Leaving painting keeps that 16
  // until the item is changed.
  if (isPainting(*currentLevel)) {
    writeValues();
    RefreshPanel();
  }
  if (LevelEditorBuildPanel* panel = builder()) panel->showSave(true);
}

// The mark is kept by the catalogue under the level's itemID, not in currentLevel. showHard comes
// last so that the icon reads the new state.
void LevelEditorInfoPanel::hardLevelButtonWasPressed() {
  LevelController* catalogue = LevelController::instance();
  if (!currentLevel || catalogue == nullptr) return;
  catalogue->markLevelHard(currentLevel->itemID, !catalogue->isLevelHard(currentLevel->itemID));
  if (LevelEditorBuildPanel* panel = builder()) panel->showSave(true);
  showHard();
}

void LevelEditorInfoPanel::specialLevelConfigButtonWasPressed() {
  // The any must hold exactly a std::shared_ptr<LevelMeta>, the type the special panel's
  // setPanelContext casts to. Sharing the pointer lets both panels edit one record.
  if (currentLevel) MenuController::showUI(kSpecialPanel, std::any(currentLevel));
}

}  // namespace carom
