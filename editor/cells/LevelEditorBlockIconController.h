#pragma once

#include <cstddef>
#include <vector>

#include "editor/cells/LevelEditorBlockIcon.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Rgba.h"

namespace carom {

class GameObject;
class Image;

// One icon layer of an editor cell: shows at most one icon of the set, turned by the layer's angle,
// with a marker for kinds that turn or move and one for a procedural cell. What it shows is what
// the cell holds.
class LevelEditorBlockIconController : public Component {
 public:
  std::vector<LevelEditorBlockIcon> blocks;
  // The picture of the icon shown; it carries the layer's rotation.
  Ref<Image> iconImage;
  Ref<GameObject> rotateIcon;
  Ref<GameObject> proceduralIcon;
  BlockType blockType = BlockType::none;
  BlockTreasureType treasureType = BlockTreasureType::none;
  bool procedural = false;
  Rgba secondaryBlockColor = Rgba::white();

  std::size_t iconCount() const { return blocks.size(); }
  std::vector<BlockType> regularBlockTypes() const { return regularBlockTypes(blocks); }
  static std::vector<BlockType> regularBlockTypes(const std::vector<LevelEditorBlockIcon>& icons);
  std::vector<BlockTreasureType> treasureBlockTypes() const;
  void setIconAtIndex(int index);
  void setIcon(BlockType block, BlockTreasureType treasure, bool isMainBlock);
  void disableAllBlocks();
  const LevelEditorBlockIcon* blockWithBlockType(BlockType type) const;
  const LevelEditorBlockIcon* blockWithTreasureType(BlockTreasureType treasure) const;
  static bool activateRotateIcon(const LevelEditorBlockIcon& icon);

  float angle() const;
  void setAngle(float degrees);

 private:
  void showIcon(const LevelEditorBlockIcon& icon, bool isMainBlock);
};

}  // namespace carom
