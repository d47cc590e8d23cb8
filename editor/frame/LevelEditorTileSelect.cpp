/*
 * Builds the tile palette once and keeps a separate preview block that acts as the brush. Tiles
 * and preview come from the same recipe but sit under different holders. A pressed tile sends a
 * message that leads through blockPressed to selectBlock, which copies the tile onto the preview.
 * selectedBlock therefore returns the preview, not the palette tile, and returns null until
 * generateGrid has made it.
 */
#include "editor/frame/LevelEditorTileSelect.h"

#include <vector>

#include "editor/cells/LevelEditorBlockIconController.h"
#include "editor/cells/LevelEditorBlockPlace.h"
#include "engine/logging/KDebug.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"

namespace carom {
namespace {

void destroyChildren(Transform* holder) {
  if (holder == nullptr) return;
  // The list is copied first so that destroying children cannot disturb the loop.
  const std::vector<Transform*> children = holder->children();
  for (Transform* child : children) destroy(child->gameObject());
}

}  // namespace

void LevelEditorTileSelect::awake() {
  // This override replaces the singleton's own awake, so that one has to be called explicitly.
  SingletonComponent<LevelEditorTileSelect>::awake();
  addMessageHandler(LevelEditorBlockPlace::kBlockPressed, &LevelEditorTileSelect::blockPressed);
}

LevelEditorBlockPlace* LevelEditorTileSelect::selectedBlock() const { return displayBlock.get(); }

void LevelEditorTileSelect::clearGrid() {
  destroyChildren(tileGridHolder.get());
  destroyChildren(displayTileHolder.get());
  tileIndex = 0;
}

// Makes one palette tile from the recipe and attaches its icon controllers, which generateGrid
// relies on when it reads the icon count. Returns null when the recipe gives no object or no block
// component.
LevelEditorBlockPlace* LevelEditorTileSelect::nextBlock() {
  GameObject* made = instantiate(firstBlock, tileGridHolder.get());
  if (made == nullptr) return nullptr;
  made->setActive(true);
  auto* block = made->getComponent<LevelEditorBlockPlace>();
  if (block) block->attachIconControllers();
  return block;
}

void LevelEditorTileSelect::generateGrid() {
  if (gridWasGenerated) return;
  // Set before the building starts, so a second call does nothing even if the first one stopped
  // early.
  gridWasGenerated = true;
  clearGrid();
  LevelEditorBlockPlace* empty = nextBlock();
  if (empty != nullptr) empty->setPosition(0, 0);
  if (LevelEditorBlockPlace* procedural = nextBlock()) {
    procedural->setPosition(0, 0);
    procedural->setProcedural(true);
  }
  // The icon count is read from the empty tile, so without that tile or its icon base no icon
  // tiles are made.
  const int icons = empty && empty->iconBase ? static_cast<int>(empty->iconBase->iconCount()) : 0;
  for (int i = 0; i < icons; ++i) {
    LevelEditorBlockPlace* tile = nextBlock();
    if (tile == nullptr) break;
    // tileIndex starts at 0 after clearGrid, so it serves as both column and icon index; with 5
    // icons the tiles get 0 to 4 and it ends at 5.
    tile->setPosition(tileIndex, 0);
    tile->setTileAtIndex(tileIndex);
    ++tileIndex;
  }
  GameObject* preview = instantiate(firstBlock, displayTileHolder.get());
  if (preview == nullptr) return;
  preview->setActive(true);
  auto* rect = preview->getComponent<RectTransform>();
  if (rect) rect->stretchToParent();
  auto* block = preview->getComponent<LevelEditorBlockPlace>();
  if (block == nullptr) return;
  block->attachIconControllers();
  block->setPosition(0, 0);
  // The brush shows what it paints; pressing it changes nothing.
  block->setCanBeEdited(false);
  displayBlock = Ref<LevelEditorBlockPlace>(block);
  if (Text* name = displayBlockName.get()) name->text = block->description();
}

void LevelEditorTileSelect::blockPressed(LevelEditorBlockPlace* theBlock) {
  // A press on the preview itself is ignored, since it would only copy the block onto itself.
  if (theBlock != nullptr && theBlock != displayBlock.get()) selectBlock(*theBlock);
}

void LevelEditorTileSelect::selectBlock(LevelEditorBlockPlace& theBlock) {
  KDebug::LogGreen("BLOCK WAS SELECTED! " + theBlock.description());
  LevelEditorBlockPlace* preview = displayBlock.get();
  if (preview == nullptr) return;
  preview->setTile(theBlock);
  if (Text* name = displayBlockName.get()) name->text = preview->description();
}

}  // namespace carom
