/*
 * Loads the records of one row slot into weight grids and value items, and writes them back when
 * the panel closes. The context message sets the slot and has to arrive before the panel moves in,
 * since both showRow and writeRow look their records up by rowIndex. Grids and items are built
 * once and refilled for each row. Weights, drop type and row values stay in the panel's widgets
 * and fields until writeRow stores them, while deleting and converting act on the controller at
 * once.
 */
#include "editor/details/LevelEditorRowDetails.h"

#include <algorithm>

#include "editor/cells/LevelEditorBlockPlace.h"
#include "editor/controller/LevelEditorController.h"
#include "editor/details/EditorKindList.h"
#include "editor/details/LevelEditorBlockCount.h"
#include "editor/details/LevelEditorBlockTickMark.h"
#include "editor/details/LevelEditorRowDetailItem.h"
#include "editor/details/LevelEditorRowPreview.h"
#include "editor/details/LevelRowDetailBlockSelector.h"
#include "editor/frame/LevelEditorCloseButton.h"
#include "engine/logging/KDebug.h"
#include "levels/kinds/BlockKinds.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "ui/panels/PanelMessages.h"

namespace carom {
namespace {

LevelEditorController* rowEditor() { return LevelEditorController::current(); }

// One line of the value list. The member pointer ties an item to its field in the row record, so
// loading and storing share one loop form and need no code per value.
struct RowValue {
  const char* title;
  const char* description;
  float start;
  float increment;
  float LevelRowMeta::*field;
};

// The seven row values, in the order the panel lists them.
constexpr RowValue kRowValues[] = {
    {"Loot Chance", "obsoleted", 0.25f, 0.05f, &LevelRowMeta::lootChance},
    {"Ball Count Increment",
     "Increments the ball chance counter every row. If the counter is > 1 then an ball will appear.", 1.0f, 0.02f,
     &LevelRowMeta::ballCounter},
    {"Blob Spacing", "The minimum number of rows between blobs", 5.0f, 1.0f, &LevelRowMeta::blobSpacing},
    {"Standard HP multiplier", "Normal Block HP = row number * this value", 1.0f, 0.1f, &LevelRowMeta::regularHPFactor},
    {"Blob HP multiplier", "Blob HP = row number * this value", 0.5f, 0.1f, &LevelRowMeta::blobHPFactor},
    {"Hard HP multiplier", "Hard Block HP = row number * this value", 1.5f, 0.1f, &LevelRowMeta::hardHPFactor},
    {"Very Hard HP multiplier", "Very Hard HP = row number * this value", 2.0f, 0.1f, &LevelRowMeta::vhardHPFactor},
};

constexpr Rgba kDarkItem{0.2f, 0.2f, 0.2f, 1.0f};

// An entry that is gone or has no tick mark counts as 0, which lets callers pass null.
std::int32_t weightOf(const Component* entry) {
  const LevelEditorBlockTickMark* tick = LevelEditorRowDetails::tickOf(entry);
  // The tables expect no negative weights.
  return tick ? std::max(tick->weightValue, 0) : 0;
}

void setWeight(const Component* entry, std::int32_t weight, bool disableZeroWeight) {
  if (LevelEditorBlockTickMark* tick = LevelEditorRowDetails::tickOf(entry)) tick->setWeight(weight, disableZeroWeight);
}

// Gives null both when the recipe makes nothing and when the made object lacks the wanted
// component.
template <class T>
T* madeUnder(const std::string& recipe, Transform* holder) {
  GameObject* made = instantiate(recipe, holder);
  return made ? made->getComponent<T>() : nullptr;
}

void fillKindGrid(std::vector<Ref<LevelEditorBlockPlace>>& grid, const std::string& recipe, Transform* holder) {
  for (BlockType kind : EditorKindList::regularBlockTypes()) {
    auto* cell = madeUnder<LevelEditorBlockPlace>(recipe, holder);
    // Stops at the first failure and keeps the cells made so far; the loops that load and store
    // run over the grid as it is, so a short one works.
    if (cell == nullptr) return;
    cell->attachIconControllers();
    cell->setTile(kind, BlockType::none, BlockTreasureType::none, false);
    setWeight(cell, 0, false);
    grid.emplace_back(cell);
  }
}

// Numbers kEntries entries upwards from first: 1 gives the counts 1 to 7, and -3 gives the column
// offsets -3 to 3.
void fillCountGrid(std::vector<Ref<LevelEditorBlockCount>>& grid, const std::string& recipe, Transform* holder,
                   std::int32_t first) {
  for (int i = 0; i < LevelEditorRowDetails::kEntries; ++i) {
    auto* entry = madeUnder<LevelEditorBlockCount>(recipe, holder);
    if (entry == nullptr) return;
    entry->reset(first + i);
    setWeight(entry, 0, false);
    grid.emplace_back(entry);
  }
}

// The last sibling comes after the others in the container, so the add button follows the cells.
void moveBehind(GameObject* button) {
  if (button) button->transform()->setAsLastSibling();
}

}  // namespace

LevelEditorBlockTickMark* LevelEditorRowDetails::tickOf(const Component* entry) {
  return entry ? entry->gameObject()->getComponent<LevelEditorBlockTickMark>() : nullptr;
}

void LevelEditorRowDetails::awake() {
  addMessageHandler(PanelMessages::setPanelContext, [this](const std::any& context) { setPanelContext(context); });
  addMessageHandler(PanelMessages::panelWillMoveIn, &LevelEditorRowDetails::panelWillMoveIn);
  addMessageHandler(PanelMessages::panelWillMoveOut, &LevelEditorRowDetails::panelWillMoveOut);
}

void LevelEditorRowDetails::setPanelContext(const std::any& context) {
  // Only a std::int32_t matches; a context holding another integer type leaves rowIndex unchanged.
  if (const auto* slot = std::any_cast<std::int32_t>(&context)) rowIndex = *slot;
}

void LevelEditorRowDetails::panelWillMoveIn() {
  if (LevelRowDetailBlockSelector* picker = blockSelector.get()) picker->hide();
  // The grids have to exist before showRow, which fills only entries already made.
  if (!gridWasGenerated) generateGrid();
  showRow();
}

void LevelEditorRowDetails::panelWillMoveOut() {
  if (LevelRowDetailBlockSelector* picker = blockSelector.get()) picker->hide();
  writeRow();
}

void LevelEditorRowDetails::generateGrid() {
  // Set first, so entries are not made twice on the next opening even if a recipe fails below.
  gridWasGenerated = true;
  fillKindGrid(regularBlocks, firstBlock, tileGridHolder.get());
  fillCountGrid(countBlocks, firstBlockCount, countGridHolder.get(), 1);
  fillCountGrid(positionBlocks, firstPositionBlock, positionGridHolder.get(), -3);
  fillKindGrid(lootBlocks, firstLootBlock, lootGridHolder.get());
  // Has to follow the filling of both kind grids, as cells made later would land behind the
  // buttons.
  moveBehind(addBlockButton.get());
  moveBehind(addLootBlockButton.get());
  for (std::size_t i = 0; i < std::size(kRowValues); ++i) {
    auto* item = madeUnder<LevelEditorRowDetailItem>(firstDetailItem, detailItemHolder.get());
    if (item == nullptr) return;
    const RowValue& value = kRowValues[i];
    item->gameObject()->setName(std::string(value.title) + " detail");
    // The start value serves as default and as current value; showRow then replaces the current
    // one with the row's own, and the default stays for the default button.
    item->reset(value.start, value.start, value.title, value.description, value.increment);
    // Items 0, 2, 4 and 6 get the dark background, so neighbouring lines are easy to tell apart.
    if (i % 2 == 0) item->setImageBackground(kDarkItem);
    detailItems.emplace_back(item);
  }
}

void LevelEditorRowDetails::showRow() {
  LevelEditorController* controller = rowEditor();
  if (controller == nullptr) return;
  myRow = controller->rowAtIndex(rowIndex);
  // Opening an empty slot creates its row, so the rest of the panel has a record to edit.
  if (!myRow) myRow = controller->addNewRow(rowIndex);
  if (!myRow) return;

  if (const auto counts = controller->countAtIndex(rowIndex)) {
    for (const auto& entry : countBlocks) {
      // Counts and columns are short fixed lists, so entries of weight 0 stay visible and can be
      // pressed.
      if (entry) setWeight(entry.get(), counts->weightForCount(entry->countValue()), false);
    }
  }
  if (const auto blocks = controller->blocksAtIndex(rowIndex)) {
    useShuffleBag = blocks->useShuffleBag;
    showDropType();
    for (const auto& cell : regularBlocks) {
      // Kinds of weight 0 are hidden to keep the grid short; the add button brings them back
      // through addKind. A negative answer from the set is treated as 0.
      if (cell) setWeight(cell.get(), std::max(blocks->weightForType(cell->blockType()), 0), true);
    }
  }
  if (const auto positions = controller->positionsAtIndex(rowIndex)) {
    for (const auto& entry : positionBlocks) {
      if (entry) setWeight(entry.get(), positions->weightForPosition(entry->countValue()), false);
    }
  }
  const auto secondary = controller->secondaryBlocksAtIndex(rowIndex);
  for (const auto& cell : lootBlocks) {
    // A row without a secondary set still goes through the loop, which clears the weights left by
    // the row shown before.
    if (cell) setWeight(cell.get(), secondary ? std::max(secondary->weightForType(cell->blockType()), 0) : 0, true);
  }
  // The item list is shorter than the table if a recipe failed, so both lengths bound the index.
  for (std::size_t i = 0; i < detailItems.size() && i < std::size(kRowValues); ++i) {
    // Items pair with fields by position, so the order of kRowValues has to match the order in
    // which the items were made. setCurrent sends no change message.
    if (LevelEditorRowDetailItem* item = detailItems[i].get()) item->setCurrent((*myRow).*kRowValues[i].field);
  }
  if (LevelEditorRowPreview* preview = rowPreview.get()) {
    preview->reset(myRow, 1, 0);
    // Slots count from 0 and row numbers from 1: slot 4 is shown as row 5.
    preview->setRowNumber(rowIndex + 1);
    preview->updateDisplay();
  }
  const bool specific = myRow->isSpecificRow();
  // A specific row has no use for weights, so its grids are hidden, and only the button for the
  // opposite conversion is offered.
  setActive(weightGrids, !specific);
  setActive(specificButton, !specific);
  setActive(proceduralButton, specific);
}

// Stores the panel's state in the slot's records, looked up again because the row may have been
// removed or converted since showRow. Tables the slot does not have are skipped.
void LevelEditorRowDetails::writeRow() {
  LevelEditorController* controller = rowEditor();
  const auto row = controller ? controller->rowAtIndex(rowIndex) : nullptr;
  if (!row) return;
  if (row->isSpecificRow()) {
    const auto specific = controller->specificAtIndex(rowIndex);
    // A specific row left without blocks is removed instead of stored, and the return keeps the
    // writes below from touching its slot.
    if (specific && specific->rowIsEmpty()) {
      controller->removeRow(rowIndex);
      return;
    }
  }
  if (const auto blocks = controller->blocksAtIndex(rowIndex)) {
    blocks->useShuffleBag = useShuffleBag;
    for (const auto& cell : regularBlocks) {
      // Weights of 0 are written too, so a kind the user switched off loses its old weight in the
      // set.
      if (cell) blocks->updateItem(EditorKindList::weightKey(cell->blockType()), weightOf(cell.get()));
    }
  }
  if (const auto counts = controller->countAtIndex(rowIndex)) {
    for (const auto& entry : countBlocks) {
      if (entry) counts->updateItem(std::to_string(entry->countValue()), weightOf(entry.get()));
    }
  }
  if (const auto positions = controller->positionsAtIndex(rowIndex)) {
    for (const auto& entry : positionBlocks) {
      // The key is the offset as text, such as -3 or 0, in the same form as the count keys.
      if (entry) positions->updateItem(std::to_string(entry->countValue()), weightOf(entry.get()));
    }
  }
  auto secondary = controller->secondaryBlocksAtIndex(rowIndex);
  const bool anySecondary =
      std::any_of(lootBlocks.begin(), lootBlocks.end(), [](const auto& cell) { return weightOf(cell.get()) > 0; });
  // A secondary set is created only when some loot cell has a weight above 0, so merely opening
  // and closing the panel does not add one. An existing set is updated even if every weight is now
  // 0, which clears it.
  if (!secondary && anySecondary) secondary = controller->createSecondaryBlockSetAtIndex(rowIndex);
  if (secondary) {
    for (const auto& cell : lootBlocks) {
      if (cell) secondary->updateItem(EditorKindList::weightKey(cell->blockType()), weightOf(cell.get()));
    }
  }
  for (std::size_t i = 0; i < detailItems.size() && i < std::size(kRowValues); ++i) {
    // Uses the row fetched above rather than myRow, so the values go to the record the slot holds
    // now.
    if (const LevelEditorRowDetailItem* item = detailItems[i].get()) (*row).*kRowValues[i].field = item->currentValue;
  }
}

void LevelEditorRowDetails::showDropType() {
  if (Text* label = dropTypeLabel.get()) label->text = useShuffleBag ? "DROPTYPE: SHUFFLEBAG" : "DROPTYPE: LOOT TABLE";
}

void LevelEditorRowDetails::deleteRowWasPressed() {
  if (LevelEditorController* controller = rowEditor()) controller->removeRow(rowIndex);
  // The row is removed before the close.
  LevelEditorCloseButton::close();
}

void LevelEditorRowDetails::changeToProceduralWasPressed() {
  if (LevelEditorController* controller = rowEditor()) controller->convertRowToProcedural(rowIndex);
  // Reads the slot again after the conversion, so the grids, the preview and the two conversion
  // buttons match the row it now holds.
  showRow();
}

void LevelEditorRowDetails::changeToSpecificWasPressed() {
  if (LevelEditorController* controller = rowEditor()) controller->convertRowToSpecific(rowIndex);
  showRow();
}

void LevelEditorRowDetails::dropTypeButtonWasPressed() {
  // Changes only the panel's copy and its label; writeRow hands it to the block set.
  useShuffleBag = !useShuffleBag;
  showDropType();
}

// Gives a picked kind a starting weight in the grid and makes its hidden cell visible again. A
// kind that already has a weight keeps it: one at 35 stays at 35, while one at 0 goes to 100. A
// kind without a cell changes nothing.
void LevelEditorRowDetails::addKind(std::vector<Ref<LevelEditorBlockPlace>>& grid, BlockType kind) {
  KDebug::Log("TYPE: " + BlockKinds::memberName(kind));
  for (const auto& cell : grid) {
    if (!cell || cell->blockType() != kind) continue;
    LevelEditorBlockTickMark* tick = tickOf(cell.get());
    if (tick && tick->weightValue <= 0) tick->setWeight(kAddedWeight, true);
    // The grid holds each kind once, so the search ends at the first match.
    return;
  }
}

void LevelEditorRowDetails::addBlockForSetWasPressed() {
  if (LevelRowDetailBlockSelector* picker = blockSelector.get()) {
    // The pick arrives later through the callback, which is bound to the main grid; the loot
    // button below uses the same picker with the other grid.
    picker->show([this](BlockType kind) { addKind(regularBlocks, kind); });
  }
}

void LevelEditorRowDetails::addBlockForSecondaryWasPressed() {
  if (LevelRowDetailBlockSelector* picker = blockSelector.get()) {
    picker->show([this](BlockType kind) { addKind(lootBlocks, kind); });
  }
}

}  // namespace carom
