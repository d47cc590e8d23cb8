/*
 * Draws a row record into a strip of block cells and sums up the hit points it brings. A caller
 * runs reset first, which makes the cells on first use, then sets the row number and marks, then
 * calls updateDisplay to build and draw the row. That order matters because reset puts the row
 * number back to 0 and updateDisplay feeds it into the score. The end-of-set text and the set id
 * share one label, and isClearScreen_ decides which of them holds it.
 */
#include "editor/details/LevelEditorRowPreview.h"

#include <algorithm>
#include <limits>

#include "editor/cells/LevelEditorBlockPlace.h"
#include "editor/controller/LevelEditorController.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/rows/LevelRowMeta.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"

namespace carom {
namespace {

constexpr Rgba kFewStars = Rgba::fromHex(0x9AA3B5FF);
constexpr Rgba kFourStars = Rgba::fromHex(0xFFD54FFF);
constexpr Rgba kFiveStars = Rgba::fromHex(0xE040FBFF);

// Adds up the hit points the factory gives each block of one build, so two builds of the same row
// can score differently. An empty build scores 0.
std::int32_t rowScore(const LevelRowMeta& row, std::int32_t number, std::int32_t hp,
                      const std::vector<BlockMeta>& blocks) {
  std::int32_t sum = 0;
  for (const BlockMeta& block : blocks) {
    sum += ProceduralLevelFactory::hitPointsForBlock(number, hp, block.blockType, row, nullptr);
  }
  return sum;
}

}  // namespace

// Stops at the first cell that cannot be had and keeps the ones before it; cellAt answers null for
// the other columns. If not even one was made, the next reset tries again.
void LevelEditorRowPreview::makeCells() {
  LevelEditorController* editor = LevelEditorController::current();
  Transform* holder = cellHolder.get() ? cellHolder.get() : transform();
  for (int i = 0; i < kColumns; ++i) {
    LevelEditorBlockPlace* cell = nullptr;
    if (pullFromPreviewPool && editor) {
      cell = editor->nextPreviewBlock(holder);
    } else if (GameObject* made = instantiate(cellTemplate, holder)) {
      cell = made->getComponent<LevelEditorBlockPlace>();
      if (cell) cell->attachIconControllers();
    }
    if (cell == nullptr) return;
    cell->gameObject()->setActive(true);
    // Index 0 lands at column -3 and index 6 at column 3, the same shift cellAt undoes.
    cell->setPosition(i - kColumns / 2, 0);
    cells.emplace_back(cell);
  }
}

void LevelEditorRowPreview::clearCells() {
  for (const auto& cell : cells) {
    if (!cell) continue;
    cell->resetTile();
    cell->setCanBeEdited(false);
  }
}

LevelEditorBlockPlace* LevelEditorRowPreview::cellAt(std::int32_t column) const {
  const std::int32_t at = column + kColumns / 2;
  if (at < 0 || at >= static_cast<std::int32_t>(cells.size())) return nullptr;
  return cells[static_cast<std::size_t>(at)].get();
}

void LevelEditorRowPreview::reset(std::shared_ptr<LevelRowMeta> theRow, std::int32_t baseHP, std::int32_t number) {
  if (cells.empty()) {
    makeCells();
  }
  clearCells();
  row = std::move(theRow);
  startingHP = baseHP;
  previewNumber = number;
  isClearScreen_ = isUpperBorder = isLowerBorder = false;
  setActive(clearScreenText, false);
  setActive(upperBorder, false);
  setActive(advanceIcon, false);
  // A preview numbered -1 starts out marked; the others wait for setSelected with their number.
  setActive(selectionMarker, number == -1);
  setRowNumber(0);
  setActive(upperInsertTarget, false);
  setActive(lowerInsertTarget, false);
  if (Text* label = scoreLabel.get()) label->text.clear();
}

void LevelEditorRowPreview::updateDisplay() {
  clearCells();
  LevelEditorController* editor = LevelEditorController::current();
  ProceduralLevelFactory* board = editor ? editor->factory.get() : nullptr;
  if (!row || board == nullptr) return;
  const std::vector<BlockMeta> blocks = board->buildRowMeta(*row, true);
  for (const BlockMeta& block : blocks) {
    if (LevelEditorBlockPlace* cell = cellAt(block.positionIndex)) {
      cell->setProcedural(block.proceduralBlockSet);
      cell->setTile(block);
    }
  }
  // Scored from the very blocks just drawn. The ten builds below do not include it, so the middle
  // figure may fall outside their range: 40 here with later builds from 42 to 55 reads 42/40/55.
  const std::int32_t score = rowScore(*row, rowNumber, startingHP, blocks);
  std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
  std::int32_t highest = std::numeric_limits<std::int32_t>::min();
  for (int build = 0; build < kScoreBuilds; ++build) {
    const std::int32_t another = rowScore(*row, rowNumber, startingHP, board->buildRowMeta(*row, true));
    lowest = std::min(lowest, another);
    highest = std::max(highest, another);
  }
  if (Text* label = scoreLabel.get()) {
    label->text = std::to_string(lowest) + "/" + std::to_string(score) + "/" + std::to_string(highest);
  }
}

// Zero or less hides the label, which is how reset blanks it. The score is not recomputed here; it
// follows at the next updateDisplay.
void LevelEditorRowPreview::setRowNumber(std::int32_t n) {
  rowNumber = n;
  if (Text* label = rowNumberLabel.get()) {
    label->text = std::to_string(n);
    label->gameObject()->setActive(n > 0);
  }
}

void LevelEditorRowPreview::setSelected(std::int32_t n) { setActive(selectionMarker, n == previewNumber); }

void LevelEditorRowPreview::setRowStars(int stars) {
  if (Text* label = rowNumberLabel.get()) label->color = stars <= 3 ? kFewStars : stars == 4 ? kFourStars : kFiveStars;
}

void LevelEditorRowPreview::setRowAdvance(bool flag) { setActive(advanceIcon, flag); }

void LevelEditorRowPreview::setClearScreen(const std::string& text) {
  isClearScreen_ = true;
  if (Text* label = clearScreenText.get()) {
    label->text = text;
    label->gameObject()->setActive(true);
    label->transform()->setAsLastSibling();
  }
  setUpperBorder();
}

// Only one insert target is on at a time: the later call of this and setLowerBorder wins, although
// both border flags can stay set.
void LevelEditorRowPreview::setUpperBorder() {
  isUpperBorder = true;
  if (GameObject* border = upperBorder.get()) {
    border->setActive(true);
    border->transform()->setAsLastSibling();
  }
  setActive(upperInsertTarget, true);
  setActive(lowerInsertTarget, false);
}

void LevelEditorRowPreview::setLowerBorder() {
  isLowerBorder = true;
  setActive(upperInsertTarget, false);
  setActive(lowerInsertTarget, true);
}

void LevelEditorRowPreview::showLevelId(bool flag) {
  // The label already carries the end-of-set text, which an id would overwrite.
  if (isClearScreen_) return;
  if (flag) {
    if (Text* label = clearScreenText.get()) {
      label->text = levelSetID();
      label->gameObject()->setActive(true);
    }
    clearCells();
  } else {
    setActive(clearScreenText, false);
    // This builds the row afresh, so the blocks and the score may differ from those shown before.
    updateDisplay();
  }
}

std::string LevelEditorRowPreview::levelSetID() const { return row ? row->itemID : std::string(); }

}  // namespace carom
