/*
 * Holds the level set being edited as parallel lists, where one index across them gives a row and
 * its count, block, secondary, position and specific tables. Loading a set copies each row and its
 * tables under ids made from the slot number and registers the copies with the level factory, so
 * the editor works on copies under names of its own. Moves that reorder rows have to treat the
 * lists alike, or a row would end up beside another row's tables. The class also tracks which sets
 * have unsaved changes, remembers the last mode and lends out preview cells from a pool.
 */
#include "editor/controller/LevelEditorController.h"

#include <algorithm>

#include "editor/cells/LevelEditorBlockPlace.h"
#include "editor/controller/WorkingIds.h"
#include "editor/controller/WorkingSetExport.h"
#include "editor/frame/LevelEditorTitleBar.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/device/Preferences.h"
#include "platform/render/Camera.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

// For a positive direction the last element moves to the front, otherwise the first to the end.
template <class List>
void shiftList(List& list, std::int32_t direction) {
  // An empty list has no element after `begin()` to rotate to, so it must be left alone.
  if (list.empty()) return;
  if (direction > 0) {
    // With a, b, c a direction of 1 gives c, a, b, and -1 gives b, c, a. Zero takes the second
    // branch too.
    std::rotate(list.rbegin(), list.rbegin() + 1, list.rend());
  } else {
    std::rotate(list.begin(), list.begin() + 1, list.end());
  }
}

template <class T>
std::shared_ptr<T> copyOrNone(const std::shared_ptr<T>& source, const std::string& withName) {
  return source ? T::makeCopy(*source, withName) : nullptr;
}

}  // namespace

void LevelEditorController::awake() {
  SingletonComponent<LevelEditorController>::awake();
  // The first controller to wake stays the current one; a later one takes its place only if that
  // reference has become empty.
  if (!inScene_) inScene_ = Ref<LevelEditorController>(this);
  clearLoadedLevel();
}

LevelEditorController* LevelEditorController::current() { return inScene_.get(); }

void LevelEditorController::enableEditMode(bool enabled) {
  if (Camera* camera = snapCam()) camera->setEnabled(enabled);
  LevelEditorTitleBar::show(enabled, "");
}

void LevelEditorController::setEmbeddedMode() {
  isEmbedded = true;
  enableEditMode(true);
}

void LevelEditorController::unloadEditor() {
  enableEditMode(false);
  MenuController::clearToMain();
}

void LevelEditorController::markSetDirty(std::string_view levelSetID, bool dirty) {
  KDebug::LogYellow("MARK DIRTY: " + std::string(levelSetID) + " " + (dirty ? "True" : "False"));
  if (dirty) {
    // Marking a set twice stores its id twice, but one call with `dirty` false removes every copy.
    dirtySets.emplace_back(levelSetID);
  } else {
    std::erase(dirtySets, levelSetID);
  }
}

bool LevelEditorController::isSetDirty(std::string_view levelSetID) const {
  return std::find(dirtySets.begin(), dirtySets.end(), levelSetID) != dirtySets.end();
}

void LevelEditorController::setLastMode(std::string_view mode) { Preferences::device().setString(kLastModeKey, mode); }

void LevelEditorController::showStartPanel() {
  // With no stored mode the default is edit mode, so a first start opens the edit panel.
  const bool editMode = Preferences::device().getString(kLastModeKey, kEditMode) == kEditMode;
  MenuController::showUI(editMode ? kEditPanel : kBuildPanel);
}

void LevelEditorController::preloadSets(std::int32_t count) {
  // Every slot is emptied as well as resized, so the lists come out equally long and without old
  // rows. A negative count gives empty lists.
  const auto refill = [count](auto& list) { list.assign(static_cast<std::size_t>(std::max(count, 0)), nullptr); };
  refill(levelRowSets);
  refill(proceduralRowCountSets);
  refill(proceduralRowBlockSets);
  refill(proceduralRowSecondarySets);
  refill(proceduralRowPositionSets);
  refill(specificRowSets);
  // This list is not indexed by row; it holds the sets owned by procedural cells, so it is emptied
  // rather than sized.
  specificRowProceduralBlockSets.clear();
}

void LevelEditorController::loadLevelSet(std::string_view levelName) {
  clearLoadedLevel();
  ProceduralLevelFactory* board = factory.get();
  if (board == nullptr) return;
  // Rows beyond the number on display are not loaded.
  const std::int32_t count = std::min(board->rowsInLevelSet(levelName), displayRowCount);
  // Centres the set in the grid: with 20 display rows and 7 rows loaded the offset is 6, so they
  // fill slots 6 to 12. An odd remainder leaves the extra empty slot after them.
  levelRowOffset = (displayRowCount - count) / 2;
  for (std::int32_t r = 0; r < count; ++r) replaceRowMeta(board->rowForLevel(levelName, r), r + levelRowOffset);
}

// Puts a copy of a row and its tables into one slot, then registers both with the factory. A null
// row or an index outside the lists changes nothing.
void LevelEditorController::replaceRowMeta(const std::shared_ptr<LevelRowMeta>& theRow, std::int32_t index) {
  if (!theRow || index < 0 || index >= static_cast<std::int32_t>(levelRowSets.size())) return;
  const auto at = static_cast<std::size_t>(index);
  std::shared_ptr<LevelRowMeta> copy = LevelRowMeta::makeCopy(theRow, WorkingIds::forSlot(WorkingIds::kRow, index));
  // The copy keeps its tables by the source's ids until it is pointed at the slot's own.
  const LevelRowMeta source = *copy;
  // A row uses either one specific table or the four random ones, and the ids of the unused kind
  // are set to their "none" values.
  if (source.isSpecificRow()) {
    copy->specificID = WorkingIds::forSlot(WorkingIds::kSpecific, index);
    copy->countID = copy->blockSetID = copy->secondaryBlockSetID = copy->positionID = WorkingIds::kNoTable;
  } else {
    copy->countID = WorkingIds::forSlot(WorkingIds::kCount, index);
    copy->blockSetID = WorkingIds::forSlot(WorkingIds::kBlocks, index);
    copy->secondaryBlockSetID = WorkingIds::forSlot(WorkingIds::kSecondary, index);
    copy->positionID = WorkingIds::forSlot(WorkingIds::kPositions, index);
    copy->specificID = LevelRowMeta::kNotSpecific;
  }
  levelRowSets[at] = copy;
  ProceduralLevelFactory* board = factory.get();
  // Without a factory the slot gets the row, but its table lists are left as they were.
  if (board == nullptr) return;
  // The lookups go through `source`, because `copy` already carries the slot's ids and would no
  // longer lead to the original tables. A table the factory does not have leaves null in the slot.
  specificRowSets[at] = copyOrNone(board->specificForRow(source), WorkingIds::forSlot(WorkingIds::kSpecific, index));
  proceduralRowCountSets[at] =
      copyOrNone(board->blockCountForRow(source), WorkingIds::forSlot(WorkingIds::kCount, index));
  proceduralRowBlockSets[at] =
      copyOrNone(board->blockSetForRow(source), WorkingIds::forSlot(WorkingIds::kBlocks, index));
  proceduralRowSecondarySets[at] =
      copyOrNone(board->secondaryBlockSetForRow(source), WorkingIds::forSlot(WorkingIds::kSecondary, index));
  proceduralRowPositionSets[at] =
      copyOrNone(board->blockPositionsForRow(source), WorkingIds::forSlot(WorkingIds::kPositions, index));

  // From here on the factory can find the row and its tables by the slot's ids. Tables that are
  // null have nothing to register.
  board->updateLevelRow(copy);
  if (proceduralRowCountSets[at]) board->updateBlockCount(proceduralRowCountSets[at]);
  if (proceduralRowBlockSets[at]) board->updateBlockSet(proceduralRowBlockSets[at]);
  if (proceduralRowPositionSets[at]) board->updateBlockPosition(proceduralRowPositionSets[at]);
  if (proceduralRowSecondarySets[at]) board->updateSecondaryBlockSet(proceduralRowSecondarySets[at]);
  if (specificRowSets[at]) board->updateSpecificRow(specificRowSets[at]);
  registerSpecificRowBlockSets();
}

std::shared_ptr<LevelRowMeta> LevelEditorController::addNewRow(std::int32_t index) {
  ProceduralLevelFactory* board = factory.get();
  if (board == nullptr) return nullptr;
  // A new row begins as a copy of the template set's first row, put in place like a loaded one.
  replaceRowMeta(board->rowForLevel(kTemplateLevelSet, 0), index);
  // Read back from the slot, so an index outside the grid gives null.
  return rowAtIndex(index);
}

void LevelEditorController::convertRowToSpecific(std::int32_t index) {
  std::shared_ptr<LevelRowMeta> row = rowAtIndex(index);
  // An empty slot first gets a template row, so there is a row to carry the specific id.
  if (!row) row = addNewRow(index);
  if (!row) return;
  row->specificID = WorkingIds::forSlot(WorkingIds::kSpecific, index);
  auto specific = std::make_shared<SpecificRowMeta>(row->specificID);
  // The index is within range here because `rowAtIndex` found a row at it and `preloadSets` sizes
  // the slot lists alike. A specific table already in the slot is replaced by the new one.
  specificRowSets[static_cast<std::size_t>(index)] = specific;
  if (ProceduralLevelFactory* board = factory.get()) board->updateSpecificRow(specific);
}

void LevelEditorController::removeRow(std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(levelRowSets.size())) return;
  // Only the row is dropped. Its tables stay in their lists, so a slot counts as empty when
  // `rowAtIndex` gives null, whatever the other lists hold.
  levelRowSets[static_cast<std::size_t>(index)] = nullptr;
}

template <class T>
std::shared_ptr<T> LevelEditorController::slot(const std::vector<std::shared_ptr<T>>& list, std::int32_t index) {
  // An index out of range and an empty slot both give null, so callers need one test for the two
  // cases.
  if (index < 0 || index >= static_cast<std::int32_t>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(index)];
}

std::shared_ptr<LevelRowMeta> LevelEditorController::rowAtIndex(std::int32_t index) const {
  return slot(levelRowSets, index);
}
std::shared_ptr<BlockCountMeta> LevelEditorController::countAtIndex(std::int32_t index) const {
  return slot(proceduralRowCountSets, index);
}
std::shared_ptr<BlockSetMeta> LevelEditorController::blocksAtIndex(std::int32_t index) const {
  return slot(proceduralRowBlockSets, index);
}
std::shared_ptr<BlockPositionsMeta> LevelEditorController::positionsAtIndex(std::int32_t index) const {
  return slot(proceduralRowPositionSets, index);
}
std::shared_ptr<BlockSetMeta> LevelEditorController::secondaryBlocksAtIndex(std::int32_t index) const {
  return slot(proceduralRowSecondarySets, index);
}
std::shared_ptr<SpecificRowMeta> LevelEditorController::specificAtIndex(std::int32_t index) const {
  return slot(specificRowSets, index);
}

std::shared_ptr<BlockSetMeta> LevelEditorController::createSecondaryBlockSetAtIndex(std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(proceduralRowSecondarySets.size())) return nullptr;
  // The id is the one `replaceRowMeta` gives a random row in this slot, so such a row already
  // points at the new set. A set held there before is replaced.
  auto set = std::make_shared<BlockSetMeta>(WorkingIds::forSlot(WorkingIds::kSecondary, index));
  proceduralRowSecondarySets[static_cast<std::size_t>(index)] = set;
  if (ProceduralLevelFactory* board = factory.get()) board->updateSecondaryBlockSet(set);
  return set;
}

void LevelEditorController::addSpecificRowProceduralBlockSet(const std::shared_ptr<BlockSetMeta>& meta) {
  if (!meta) return;
  // Compares pointers, not contents: the same set is kept once, while two sets with equal items
  // both stay.
  if (std::find(specificRowProceduralBlockSets.begin(), specificRowProceduralBlockSets.end(), meta) ==
      specificRowProceduralBlockSets.end()) {
    specificRowProceduralBlockSets.push_back(meta);
  }
}

void LevelEditorController::removeSpecificRowProceduralBlockSet(const std::shared_ptr<BlockSetMeta>& meta) {
  std::erase(specificRowProceduralBlockSets, meta);
}

void LevelEditorController::clearLevelSet(std::string_view levelSetID) {
  if (ProceduralLevelFactory* board = factory.get()) board->clearLevelSet(levelSetID);
}

void LevelEditorController::registerSpecificRowBlockSets() {
  ProceduralLevelFactory* board = factory.get();
  if (board == nullptr) return;
  // Cell sets belong to no slot, so `replaceRowMeta` does not register them with the row's own
  // tables and calls this at its end.
  for (const auto& set : specificRowProceduralBlockSets) board->updateBlockSet(set);
}

void LevelEditorController::reverseSetIndexes() {
  // Only the order in the lists changes. Rows and tables keep the ids made for their earlier
  // slots, so after this, or after `nudgeUpDown`, an id's number need not match its index.
  std::reverse(levelRowSets.begin(), levelRowSets.end());
  std::reverse(proceduralRowCountSets.begin(), proceduralRowCountSets.end());
  std::reverse(proceduralRowBlockSets.begin(), proceduralRowBlockSets.end());
  std::reverse(proceduralRowSecondarySets.begin(), proceduralRowSecondarySets.end());
  std::reverse(proceduralRowPositionSets.begin(), proceduralRowPositionSets.end());
  std::reverse(specificRowSets.begin(), specificRowSets.end());
  std::reverse(specificRowProceduralBlockSets.begin(), specificRowProceduralBlockSets.end());
}

void LevelEditorController::nudgeUpDown(std::int32_t direction) {
  // Rows wrap around at the ends, so a row pushed off one edge comes back at the other and none is
  // lost.
  shiftList(levelRowSets, direction);
  shiftList(proceduralRowCountSets, direction);
  shiftList(proceduralRowBlockSets, direction);
  shiftList(proceduralRowSecondarySets, direction);
  shiftList(proceduralRowPositionSets, direction);
  shiftList(specificRowSets, direction);
  shiftList(specificRowProceduralBlockSets, direction);
}

void LevelEditorController::nudgeRightLeft(std::int32_t direction) {
  ProceduralLevelFactory* board = factory.get();
  // Only specific rows are shifted sideways; random rows are left as they are. Each changed row is
  // passed to the factory again to keep its entry current.
  for (const auto& row : specificRowSets) {
    if (!row) continue;
    row->nudge(direction);
    if (board) board->updateSpecificRow(row);
  }
}

void LevelEditorController::mirrorSpecificRows() {
  ProceduralLevelFactory* board = factory.get();
  for (const auto& row : specificRowSets) {
    if (!row) continue;
    row->mirror();
    if (board) board->updateSpecificRow(row);
  }
}

void LevelEditorController::showBlockDetailPanel(LevelEditorBlockPlace& theBlock) {
  // The panel receives a `Ref`, not a plain pointer, and has to cast the `std::any` to that same
  // type.
  MenuController::showUI(kBlockDetailsPanel, std::any(Ref<LevelEditorBlockPlace>(&theBlock)));
}

LevelEditorBlockPlace* LevelEditorController::makePreviewBlock() {
  GameObject* made = instantiate(previewBlockTemplate, UIObjectPool.get());
  if (made == nullptr) return nullptr;
  // Cells are made inactive, and `nextPreviewBlock` does not turn them on, so the borrower has to.
  made->setActive(false);
  auto* block = made->getComponent<LevelEditorBlockPlace>();
  if (block) block->attachIconControllers();
  return block;
}

void LevelEditorController::preloadPool() {
  for (int i = 0; i < kPoolSize; ++i) {
    // A cell that cannot be made is left out, so the pool may hold fewer than `kPoolSize`.
    if (LevelEditorBlockPlace* block = makePreviewBlock()) previewPool.emplace_back(block);
  }
}

LevelEditorBlockPlace* LevelEditorController::nextPreviewBlock(Transform* holderParent) {
  LevelEditorBlockPlace* block = nullptr;
  // Entries whose cell no longer exists are thrown away on the way to a usable one. If none is
  // left, a new cell is made, so the pool size is no upper limit.
  while (block == nullptr && !previewPool.empty()) {
    block = previewPool.front().get();
    previewPool.pop_front();
  }
  if (block == nullptr) block = makePreviewBlock();
  if (block == nullptr) return nullptr;
  block->transform()->setParent(holderParent, false);
  // Does nothing for a cell that already has its layers.
  block->attachIconControllers();
  return block;
}

void LevelEditorController::returnPreviewBlock(LevelEditorBlockPlace& block) {
  // The tile and angles are not cleared, so the next borrower has to set the content itself.
  // Return a cell once only, as nothing here checks whether it is already in the pool.
  block.gameObject()->setActive(false);
  block.transform()->setParent(UIObjectPool.get(), false);
  previewPool.emplace_back(&block);
}

std::string LevelEditorController::workingExportConfigs(std::string_view withName) {
  return WorkingSetExport(*this).exportAs(withName);
}

}  // namespace carom
