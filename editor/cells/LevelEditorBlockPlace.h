#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "levels/kinds/BlockTreasureType.h"
#include "levels/kinds/BlockType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class BlockMeta;
class BlockSetMeta;
class Button;
class GameObject;
class LevelEditorBlockIconController;
class Text;

// The editing cell of every editor grid: a block kind with an optional secondary block inside, an
// optional treasure, a rotation for each, or a procedural marker with a block set of its own. The
// state lives in the two icon layers. Presses go to the enclosing grid as the message "blockPressed"
// (and "detailsButtonPressed" from the details button) with the cell.
class LevelEditorBlockPlace : public Component {
 public:
  static constexpr const char* kBlockPressed = "blockPressed";
  static constexpr const char* kDetailsButtonPressed = "detailsButtonPressed";
  // The recipe of a layer: an icon controller and its markers.
  static constexpr const char* kIconSetTemplate = "LevelEditorBlockIcons";

  std::int32_t rowIndex = 0;
  std::int32_t position = 0;
  Ref<LevelEditorBlockIconController> iconBase;
  Ref<LevelEditorBlockIconController> iconOverlay;
  Ref<Text> rowLabel;
  Ref<GameObject> detailsButton;
  Ref<Button> button;
  std::shared_ptr<BlockSetMeta> proceduralBlockSet;

  BlockType blockType() const;
  BlockType blockTypeSecondary() const;
  BlockTreasureType treasureType() const;
  bool hasTile() const { return blockType() != BlockType::none || treasureType() != BlockTreasureType::none; }
  bool isProcedural() const;
  float currentAngle() const;
  float currentSecondaryAngle() const;
  std::string description() const;

  void setPosition(std::int32_t column, std::int32_t row);
  void shiftRow(std::int32_t direction);
  void attachIconControllers();
  void setTile(BlockType base, BlockType secondary, BlockTreasureType treasure, bool allowRotate);
  void setTile(const BlockMeta& meta);
  void setTile(const LevelEditorBlockPlace& otherBlock);
  void setTileAtIndex(int index);
  void resetTile();
  void setProcedural(bool makeProcedural);
  void setProcedural(const std::shared_ptr<BlockSetMeta>& blockSet);
  void setAngle(bool random, float angle, bool secondary);
  void moveToNextRotation();
  void moveSecondaryToNextRotation();
  static float randomAngle();
  static bool canRotate(BlockType type);
  void setCanBeEdited(bool canBeEdited);
  void blockWasPressed();
  void detailsButtonWasPressed();

 private:
  void updateLabelAndName();
  void showProcedural();
  static void nextRotation(LevelEditorBlockIconController& layer);
  bool rotationStepping_ = true;
};

}  // namespace carom
