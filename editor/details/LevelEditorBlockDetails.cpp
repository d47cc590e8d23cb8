/*
 * Edits the kind weights of one block cell through a grid of weighted cells. The context message
 * names the block, moving in loads its set's weights into the grid, and moving out writes them
 * back. Until then an edit lives only in the tick marks. The grid is built once, on the first
 * opening, and reused for each later block.
 */
#include "editor/details/LevelEditorBlockDetails.h"

#include <algorithm>

#include "editor/cells/LevelEditorBlockPlace.h"
#include "editor/details/EditorKindList.h"
#include "editor/details/LevelEditorBlockTickMark.h"
#include "levels/rows/BlockSetMeta.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "ui/panels/PanelMessages.h"

namespace carom {
namespace {

LevelEditorBlockTickMark* cellTick(const Ref<LevelEditorBlockPlace>& cell) {
  return cell ? cell->gameObject()->getComponent<LevelEditorBlockTickMark>() : nullptr;
}

}  // namespace

void LevelEditorBlockDetails::awake() {
  addMessageHandler(PanelMessages::setPanelContext, [this](const std::any& context) { setPanelContext(context); });
  addMessageHandler(PanelMessages::panelWillMoveIn, &LevelEditorBlockDetails::panelWillMoveIn);
  addMessageHandler(PanelMessages::panelWillMoveOut, &LevelEditorBlockDetails::panelWillMoveOut);
}

void LevelEditorBlockDetails::setPanelContext(const std::any& context) {
  // The cast matches only this exact reference type; any other context leaves the earlier block in
  // place.
  if (const auto* cell = std::any_cast<Ref<LevelEditorBlockPlace>>(&context)) theBlock = *cell;
}

void LevelEditorBlockDetails::generateGrid() {
  // Set before the loop, so a recipe that fails partway leaves a shorter grid and the next opening
  // adds no second copy of the cells.
  gridWasGenerated = true;
  for (BlockType kind : EditorKindList::regularBlockTypes()) {
    GameObject* made = instantiate(firstBlock, tileGridHolder.get());
    auto* cell = made ? made->getComponent<LevelEditorBlockPlace>() : nullptr;
    if (cell == nullptr) return;
    cell->attachIconControllers();
    cell->setTile(kind, BlockType::none, BlockTreasureType::none, false);
    regularBlocks.emplace_back(cell);
    if (LevelEditorBlockTickMark* tick = cellTick(regularBlocks.back())) tick->setWeight(0, false);
  }
}

void LevelEditorBlockDetails::panelWillMoveIn() {
  if (!gridWasGenerated) generateGrid();
  const LevelEditorBlockPlace* block = theBlock.get();
  const auto set = block ? block->proceduralBlockSet : nullptr;
  // A block without a set leaves the grid as it was; moving out makes the same test, so those
  // weights are not written anywhere.
  if (!set) return;
  for (const auto& cell : regularBlocks) {
    if (LevelEditorBlockTickMark* tick = cellTick(cell)) {
      tick->setWeight(std::max(set->weightForType(cell->blockType()), 0), false);
    }
  }
}

void LevelEditorBlockDetails::panelWillMoveOut() {
  const LevelEditorBlockPlace* block = theBlock.get();
  const auto set = block ? block->proceduralBlockSet : nullptr;
  if (!set) return;
  for (const auto& cell : regularBlocks) {
    if (const LevelEditorBlockTickMark* tick = cellTick(cell)) {
      // The adjust buttons and drags can take a weight below 0; such a weight is stored as 0.
      set->updateItem(EditorKindList::weightKey(cell->blockType()), std::max(tick->weightValue, 0));
    }
  }
}

}  // namespace carom
