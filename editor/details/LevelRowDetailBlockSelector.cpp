/*
 * Offers block kinds as pressable cells and reports the chosen one through a callback. The cells
 * are made on the first show and reused afterwards; a press reaches blockPressed as a message,
 * registered in awake, and the kind is read back from the pressed cell itself.
 */
#include "editor/details/LevelRowDetailBlockSelector.h"

#include <any>

#include "editor/cells/LevelEditorBlockPlace.h"
#include "editor/details/EditorKindList.h"
#include "engine/logging/KDebug.h"
#include "levels/kinds/BlockKinds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"

namespace carom {

void LevelRowDetailBlockSelector::awake() {
  addMessageHandler(LevelEditorBlockPlace::kBlockPressed, &LevelRowDetailBlockSelector::blockPressed);
}

void LevelRowDetailBlockSelector::buildCells() {
  // Set before the loop, so the grid is filled at most once even when a cell cannot be made and
  // the loop ends early.
  built_ = true;
  Transform* holder = grid.get() ? grid.get() : transform();
  for (BlockType kind : EditorKindList::regularBlockTypes()) {
    GameObject* made = instantiate(blockTemplate, holder);
    auto* cell = made ? made->getComponent<LevelEditorBlockPlace>() : nullptr;
    if (cell == nullptr) return;
    cell->attachIconControllers();
    cell->setTile(kind, BlockType::none, BlockTreasureType::none, false);
  }
}

void LevelRowDetailBlockSelector::show(SelectAction callback) {
  if (!built_) buildCells();
  selectAction = std::move(callback);
  gameObject()->setActive(true);
  transform()->setAsLastSibling();
}

// Dropping the callback means a cancelled choice is never reported.
void LevelRowDetailBlockSelector::hide() {
  selectAction = nullptr;
  gameObject()->setActive(false);
}

void LevelRowDetailBlockSelector::blockPressed(LevelEditorBlockPlace* cell) {
  if (cell == nullptr) return;
  const BlockType kind = cell->blockType();
  KDebug::Log("block " + BlockKinds::memberName(kind));
  // The callback may show the picker again with a new one.
  SelectAction action = std::move(selectAction);
  if (action) action(kind);
  hide();
}

}  // namespace carom
