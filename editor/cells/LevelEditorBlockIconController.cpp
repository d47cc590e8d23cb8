/*
 * Turns a block kind and a treasure into the single picture an icon layer shows. Each new choice
 * first hides the picture and both markers, then looks for an entry in `blocks` and switches on
 * what that entry needs, so nothing of the earlier choice stays visible. `setIcon` stores the kind
 * and treasure before the lookup, so a cell keeps its content even when no art matches. The angle
 * sits on the picture's transform, and changing the icon leaves it as it was.
 */
#include "editor/cells/LevelEditorBlockIconController.h"

#include "levels/kinds/BlockKinds.h"
#include "platform/canvas/Image.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
std::vector<BlockType> LevelEditorBlockIconController::regularBlockTypes(
    const std::vector<LevelEditorBlockIcon>& icons) {
  // These three kinds lead the list whether or not the set has icons for them; duplicates are not
  // removed.
  std::vector<BlockType> types = {BlockType::ballCrate, BlockType::goldBallCrate, BlockType::pineapple};
  for (const auto& icon : icons) {
    if (icon.treasure == BlockTreasureType::none) types.push_back(icon.block);
  }
  return types;
}

std::vector<BlockTreasureType> LevelEditorBlockIconController::treasureBlockTypes() const {
  std::vector<BlockTreasureType> treasures;
  for (const auto& icon : blocks) {
    if (icon.treasure != BlockTreasureType::none) treasures.push_back(icon.treasure);
  }
  return treasures;
}

void LevelEditorBlockIconController::disableAllBlocks() {
  if (Image* image = iconImage.get()) image->gameObject()->setActive(false);
  setActive(rotateIcon, false);
  setActive(proceduralIcon, false);
}

void LevelEditorBlockIconController::setIconAtIndex(int index) {
  disableAllBlocks();
  if (blocks.empty()) return;
  const int count = static_cast<int>(blocks.size());
  // A negative index picks the first icon and a large one wraps: with 10 icons, index 12 shows
  // icon 2.
  const LevelEditorBlockIcon& icon = blocks[static_cast<std::size_t>(index < 0 ? 0 : index % count)];
  showIcon(icon, true);
  blockType = icon.block;
  treasureType = icon.treasure;
}

bool LevelEditorBlockIconController::activateRotateIcon(const LevelEditorBlockIcon& icon) {
  return icon.block == BlockType::rotating || BlockKinds::isMovingBlock(icon.block);
}

void LevelEditorBlockIconController::showIcon(const LevelEditorBlockIcon& icon, bool isMainBlock) {
  if (Image* image = iconImage.get()) {
    image->sprite = PanelStyle::vectorSprite(icon.artName);
    image->color = isMainBlock ? Rgba::white() : secondaryBlockColor;
    image->gameObject()->setActive(true);
  }
  setActive(rotateIcon, activateRotateIcon(icon));
}

const LevelEditorBlockIcon* LevelEditorBlockIconController::blockWithBlockType(BlockType type) const {
  for (const auto& icon : blocks) {
    if (icon.block == type) return &icon;
  }
  return nullptr;
}

const LevelEditorBlockIcon* LevelEditorBlockIconController::blockWithTreasureType(BlockTreasureType treasure) const {
  for (const auto& icon : blocks) {
    if (icon.treasure == treasure) return &icon;
  }
  return nullptr;
}

void LevelEditorBlockIconController::setIcon(BlockType block, BlockTreasureType treasure, bool isMainBlock) {
  disableAllBlocks();
  blockType = block;
  treasureType = treasure;
  // On a procedural layer the kind passed in is replaced by square, which is then also what
  // `blockType` reports.
  if (procedural) {
    blockType = BlockType::square;
    setActive(proceduralIcon, true);
  }
  if (blockType == BlockType::none && treasureType == BlockTreasureType::none) return;
  const LevelEditorBlockIcon* icon = blockWithTreasureType(treasureType);
  // A treasure's picture wins over the block's, except inside jelly and hermit. The test for no
  // treasure is needed because looking up `none` matches the first plain block icon, not null.
  if (icon == nullptr || treasureType == BlockTreasureType::none || blockType == BlockType::jelly ||
      blockType == BlockType::hermit) {
    icon = blockWithBlockType(blockType);
  }
  if (icon == nullptr) return;
  showIcon(*icon, isMainBlock);
}

float LevelEditorBlockIconController::angle() const {
  const Image* image = iconImage.get();
  return image ? image->transform()->localRotation() : 0.0f;
}

void LevelEditorBlockIconController::setAngle(float degrees) {
  if (Image* image = iconImage.get()) image->transform()->setLocalRotation(degrees);
}

}  // namespace carom
