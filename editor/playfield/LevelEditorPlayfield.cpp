/*
 * Keeps a grid of cells in step with the rows of a level being edited or previewed. A pressed cell
 * is painted by the brush rules, written into its specific row and passed to the factory, then the
 * whole row is cleared and redrawn from that data. Preview draws from rowMeta, which previewLevel
 * and the shift buttons fill, while editing draws from the controller's rows. blockAt finds cells
 * by their order of creation, so generateGrid has to run before anything can be drawn.
 */
#include "editor/playfield/LevelEditorPlayfield.h"

#include "editor/cells/LevelEditorBlockPlace.h"
#include "editor/controller/LevelEditorController.h"
#include "editor/frame/LevelEditorTileSelect.h"
#include "editor/playfield/LevelEditorBrush.h"
#include "engine/notifications/NotificationServer.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/rows/BlockSetMeta.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/device/Preferences.h"

namespace carom {
namespace {

// Columns are numbered from -kHalfWidth to kHalfWidth with 0 in the middle. That makes 2 *
// kHalfWidth + 1 cells in a row, which equals kColumns only while kColumns is odd.
constexpr std::int32_t kHalfWidth = LevelEditorPlayfield::kColumns / 2;
// The working slots looked at for generated rows, whatever the board's size.
constexpr std::int32_t kProceduralSlots = 14;

BrushTile tileOf(const LevelEditorBlockPlace& cell) {
  return {cell.blockType(), cell.blockTypeSecondary(), cell.treasureType(), cell.isProcedural()};
}

void postRowsDidChange() { NotificationServer::instance().postNotification(LevelEditorPlayfield::kRowsDidChange); }

}  // namespace

void LevelEditorPlayfield::awake() {
  addMessageHandler(LevelEditorBlockPlace::kBlockPressed, &LevelEditorPlayfield::blockPressed);
  addMessageHandler(LevelEditorBlockPlace::kDetailsButtonPressed, &LevelEditorPlayfield::detailsButtonPressed);
}

LevelEditorController* LevelEditorPlayfield::editor() { return LevelEditorController::current(); }

// Takes the controller's factory first and searches the scene only when that gives none. The
// result is kept, and looked up again once the reference is empty.
ProceduralLevelFactory* LevelEditorPlayfield::factory() {
  if (!factory_) {
    if (LevelEditorController* controller = editor()) factory_ = controller->factory;
    if (!factory_) factory_ = Ref<ProceduralLevelFactory>(findObjectOfType<ProceduralLevelFactory>());
  }
  return factory_.get();
}

void LevelEditorPlayfield::generateGrid() {
  // A repeated call only resets the tiles, so the grid does not get a second set of cells.
  if (gridWasGenerated) {
    for (const auto& cell : activeBlocks) {
      if (LevelEditorBlockPlace* c = cell.get()) c->resetTile();
    }
    return;
  }
  gridWasGenerated = true;
  LevelEditorController* controller = editor();
  // Cells are made from the highest row down and from the lowest column up. blockAt computes its
  // index from this order, so the two must change together.
  for (std::int32_t row = rowCount - 1; row >= 0; --row) {
    for (std::int32_t column = -kHalfWidth; column <= kHalfWidth; ++column) {
      LevelEditorBlockPlace* cell = nullptr;
      if (pullFromPreviewPool && controller) {
        cell = controller->nextPreviewBlock(tileGridHolder.get());
      } else if (GameObject* made = instantiate(firstBlock, tileGridHolder.get())) {
        cell = made->getComponent<LevelEditorBlockPlace>();
        if (cell) cell->attachIconControllers();
      }
      if (cell == nullptr) continue;
      cell->gameObject()->setActive(true);
      cell->setPosition(column, row);
      cell->resetTile();
      activeBlocks.emplace_back(cell);
    }
  }
}

LevelEditorBlockPlace* LevelEditorPlayfield::blockAt(std::int32_t column, std::int32_t row) const {
  if (column < -kHalfWidth || column > kHalfWidth || row < 0 || row >= rowCount) return nullptr;
  // With 9 columns and 14 rows, for example, column -4 of row 13 has index 0, and column 0 of row
  // 12 has (14 - 1 - 12) * 9 + 0 + 4 = 13.
  const auto index = static_cast<std::size_t>((rowCount - 1 - row) * kColumns + column + kHalfWidth);
  return index < activeBlocks.size() ? activeBlocks[index].get() : nullptr;
}

bool LevelEditorPlayfield::rowHasBlocks(std::int32_t row) const {
  for (std::int32_t column = -kHalfWidth; column <= kHalfWidth; ++column) {
    const LevelEditorBlockPlace* cell = blockAt(column, row);
    if (cell && cell->hasTile()) return true;
  }
  return false;
}

std::shared_ptr<LevelRowMeta> LevelEditorPlayfield::rowMetaAtIndex(std::int32_t index) const {
  if (index < 0 || index >= static_cast<std::int32_t>(rowMeta.size())) return nullptr;
  return rowMeta[static_cast<std::size_t>(index)];
}

// Gives the lowest-column cell of the lowest row that has a tile, whether or not that cell is
// filled itself. On a blank board it falls back to the first cell made, which belongs to the
// highest row.
LevelEditorBlockPlace* LevelEditorPlayfield::firstActive() const {
  for (std::int32_t row = 0; row < rowCount; ++row) {
    if (rowHasBlocks(row)) return blockAt(-kHalfWidth, row);
  }
  return activeBlocks.empty() ? nullptr : activeBlocks.front().get();
}

// The mirror of firstActive: the highest-column cell of the highest row that has a tile, or the
// last cell made when the board is blank.
LevelEditorBlockPlace* LevelEditorPlayfield::lastActive() const {
  for (std::int32_t row = rowCount - 1; row >= 0; --row) {
    if (rowHasBlocks(row)) return blockAt(kHalfWidth, row);
  }
  return activeBlocks.empty() ? nullptr : activeBlocks.back().get();
}

bool LevelEditorPlayfield::isJellyMissileSpecialCase(BlockType selected, BlockType target) {
  return LevelEditorBrush::isJellyMissileSpecialCase(selected, target);
}

bool LevelEditorPlayfield::isHermitMissileSpecialCase(BlockType selected, BlockType target) {
  return LevelEditorBrush::isHermitMissileSpecialCase(selected, target);
}

void LevelEditorPlayfield::applyBrush(LevelEditorBlockPlace& cell, const LevelEditorBlockPlace& brush) {
  const BrushStroke stroke = LevelEditorBrush::strokeFor(tileOf(brush), tileOf(cell));
  switch (stroke.kind) {
    case BrushStroke::Kind::copyBrush:
      cell.setTile(brush);
      break;
    case BrushStroke::Kind::empty:
      cell.setProcedural(false);
      cell.setTile(BlockType::none, BlockType::none, BlockTreasureType::none, true);
      break;
    case BrushStroke::Kind::setTile:
      // The cell's block set has to go first, or writeCell would store it together with the new
      // kind.
      cell.setProcedural(false);
      cell.setTile(stroke.base, stroke.secondary, stroke.treasure, stroke.rotationStep);
      break;
  }
}

void LevelEditorPlayfield::writeCell(const LevelEditorBlockPlace& cell) {
  LevelEditorController* controller = editor();
  if (controller == nullptr) return;
  const std::int32_t slot = cell.rowIndex;
  const std::shared_ptr<LevelRowMeta> row = controller->rowAtIndex(slot);
  // A slot without a row, or one marked specific but without its data, is converted before the
  // cell can be stored. A generated row is not converted here.
  if (!row || (row->isSpecificRow() && !controller->specificAtIndex(slot))) controller->convertRowToSpecific(slot);
  // Looked up afresh, because the conversion above may have just created the data.
  const std::shared_ptr<SpecificRowMeta> specific = controller->specificAtIndex(slot);
  if (!specific) return;
  specific->updateItem(cell.position, cell.blockType(), cell.blockTypeSecondary(), cell.treasureType(),
                       cell.currentAngle(), cell.currentSecondaryAngle(), cell.proceduralBlockSet.get());
  if (ProceduralLevelFactory* board = factory()) {
    // The factory gets the changed row before the redraw, since displayRow asks the factory to
    // build the blocks.
    board->updateSpecificRow(specific);
    if (cell.proceduralBlockSet) board->updateBlockSet(cell.proceduralBlockSet);
  }
}

void LevelEditorPlayfield::blockPressed(LevelEditorBlockPlace* cell) {
  LevelEditorTileSelect* palette = tileSelector.get();
  LevelEditorBlockPlace* brush = palette ? palette->selectedBlock() : nullptr;
  if (cell == nullptr || brush == nullptr) return;
  // The order matters: refreshRow wipes the cell and rebuilds it from the stored row, so paint
  // that writeCell could not store disappears again.
  applyBrush(*cell, *brush);
  writeCell(*cell);
  refreshRow(cell->rowIndex);
  postRowsDidChange();
}

void LevelEditorPlayfield::detailsButtonPressed(LevelEditorBlockPlace* cell) {
  if (cell != nullptr) LevelEditorController::showBlockDetailPanel(*cell);
}

void LevelEditorPlayfield::clearRow(std::int32_t index) {
  for (std::int32_t column = -kHalfWidth; column <= kHalfWidth; ++column) {
    if (LevelEditorBlockPlace* cell = blockAt(column, index)) cell->resetTile();
  }
}

// Draws over what is there: only cells for which the factory returns a block get a new tile.
// Callers clear the row first, or old tiles would stay in the gaps.
void LevelEditorPlayfield::displayRow(const std::shared_ptr<LevelRowMeta>& row, std::int32_t index) {
  if (index < 0 || !row || index >= rowCount) return;
  ProceduralLevelFactory* board = factory();
  if (board == nullptr) return;
  // Generated rows are drawn afresh each time and cannot be painted.
  for (std::int32_t column = -kHalfWidth; column <= kHalfWidth; ++column) {
    if (LevelEditorBlockPlace* cell = blockAt(column, index)) cell->setCanBeEdited(row->isSpecificRow());
  }
  for (const BlockMeta& block : board->buildRowMeta(*row, true)) {
    // The block's positionIndex serves as the column; a block outside the board finds no cell and
    // is skipped.
    LevelEditorBlockPlace* cell = blockAt(block.positionIndex, index);
    if (cell == nullptr) continue;
    cell->setProcedural(block.proceduralBlockSet);
    cell->setTile(block);
  }
}

void LevelEditorPlayfield::refreshRow(std::int32_t index) {
  clearRow(index);
  if (LevelEditorController* controller = editor()) displayRow(controller->rowAtIndex(index), index);
}

// Edit mode goes through all the controller's slots, and displayRow ignores those at or above
// rowCount. Preview mode returns early and posts no row change, as the level's own rows stay as
// they were.
void LevelEditorPlayfield::refreshRows(bool previewMode) {
  for (std::int32_t row = 0; row < rowCount; ++row) clearRow(row);
  if (previewMode) {
    for (std::int32_t row = 0; row < rowCount; ++row) displayRow(rowMetaAtIndex(row), row);
    return;
  }
  if (LevelEditorController* controller = editor()) {
    for (std::int32_t slot = 0; slot < static_cast<std::int32_t>(controller->levelRowSets.size()); ++slot) {
      displayRow(controller->rowAtIndex(slot), slot);
    }
  }
  postRowsDidChange();
}

void LevelEditorPlayfield::replaceRowMeta(const std::shared_ptr<LevelRowMeta>& row, std::int32_t index) {
  LevelEditorController* controller = editor();
  if (controller == nullptr) return;
  controller->replaceRowMeta(row, index);
  refreshRow(index);
  postRowsDidChange();
}

void LevelEditorPlayfield::previewLevel(std::string_view setID) {
  if (activeBlocks.empty()) generateGrid();
  userRowOffset = 0;
  currentLevel = setID;
  Preferences::device().setString("lastLevelEditorLevelSet", setID);
  ProceduralLevelFactory* board = factory();
  // A set with more rows than the board is cut to rowCount, and a smaller one is centred: 9 rows
  // on a board of 14 get an offset of (14 - 9) / 2 = 2.
  levelRowCount = board ? std::min(board->rowsInLevelSet(setID), rowCount) : 0;
  levelRowOffset = (rowCount - levelRowCount) / 2;
  placePreviewRows();
}

void LevelEditorPlayfield::placePreviewRows() {
  rowMeta.assign(static_cast<std::size_t>(rowCount), nullptr);
  ProceduralLevelFactory* board = factory();
  if (board != nullptr && rowCount > 0) {
    for (std::int32_t r = 0; r < levelRowCount; ++r) {
      // The remainder keeps the sign in C++, so rowCount is added and a second remainder taken to
      // bring negative shifts back onto the board. With 14 rows, an offset of 2 and a shift of -5,
      // row 0 lands at (-3 + 14) % 14 = 11. As levelRowCount is at most rowCount, no two rows
      // share a place.
      const std::int32_t at = ((r + levelRowOffset + userRowOffset) % rowCount + rowCount) % rowCount;
      rowMeta[static_cast<std::size_t>(at)] = board->rowForLevel(currentLevel, r);
    }
  }
  refreshRows(true);
}

void LevelEditorPlayfield::shiftLevelUpButtonWasPressed() {
  // The shift needs no limit of its own here: placePreviewRows wraps it, so a row pushed past one
  // end comes back at the other.
  ++userRowOffset;
  placePreviewRows();
}

void LevelEditorPlayfield::shiftLevelDownButtonWasPressed() {
  --userRowOffset;
  placePreviewRows();
}

// An empty slot does not count as generated content; only a row that exists and is not specific
// does. Without a controller the answer is false.
bool LevelEditorPlayfield::hasProceduralContent() const {
  LevelEditorController* controller = editor();
  if (controller == nullptr) return false;
  for (std::int32_t slot = 0; slot < kProceduralSlots; ++slot) {
    const auto row = controller->rowAtIndex(slot);
    if (row && !row->isSpecificRow()) return true;
  }
  return false;
}

}  // namespace carom
