#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "levels/kinds/BlockType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;
class LevelEditorBlockCount;
class LevelEditorBlockPlace;
class LevelEditorBlockTickMark;
class LevelEditorRowDetailItem;
class LevelEditorRowPreview;
class LevelRowDetailBlockSelector;
class LevelRowMeta;
class Text;
class Transform;

// The panel "LevelEditorRowDetails": the weight tables of one working slot (how many blocks, in
// which columns, of which kinds and secondary kinds), its seven row values, and the conversions.
// It edits the working set's live records and writes the grids back when it moves out.
class LevelEditorRowDetails : public Component {
 public:
  static constexpr const char* kPanelName = "LevelEditorRowDetails";
  static constexpr int kEntries = 7;
  static constexpr std::int32_t kAddedWeight = 100;

  std::int32_t rowIndex = 0;
  std::shared_ptr<LevelRowMeta> myRow;
  // Each grid: the recipe of its entries, its container and its entries.
  std::string firstBlock;
  Ref<Transform> tileGridHolder;
  std::vector<Ref<LevelEditorBlockPlace>> regularBlocks;
  std::string firstBlockCount;
  Ref<Transform> countGridHolder;
  std::vector<Ref<LevelEditorBlockCount>> countBlocks;
  std::string firstPositionBlock;
  Ref<Transform> positionGridHolder;
  std::vector<Ref<LevelEditorBlockCount>> positionBlocks;
  std::string firstLootBlock;
  Ref<Transform> lootGridHolder;
  std::vector<Ref<LevelEditorBlockPlace>> lootBlocks;
  Ref<GameObject> addBlockButton;
  Ref<GameObject> addLootBlockButton;
  std::string firstDetailItem;
  Ref<Transform> detailItemHolder;
  std::vector<Ref<LevelEditorRowDetailItem>> detailItems;
  Ref<LevelRowDetailBlockSelector> blockSelector;
  Ref<Text> dropTypeLabel;
  bool useShuffleBag = false;
  Ref<GameObject> proceduralButton;
  Ref<GameObject> specificButton;
  // The row as the board builds it, with its score.
  Ref<LevelEditorRowPreview> rowPreview;
  // The four weight grids, shown for a generated row only.
  Ref<GameObject> weightGrids;
  bool gridWasGenerated = false;

  void deleteRowWasPressed();
  void changeToProceduralWasPressed();
  void changeToSpecificWasPressed();
  void dropTypeButtonWasPressed();
  void addBlockForSetWasPressed();
  void addBlockForSecondaryWasPressed();

  static LevelEditorBlockTickMark* tickOf(const Component* entry);

 protected:
  void awake() override;

 private:
  void setPanelContext(const std::any& context);
  void panelWillMoveIn();
  void panelWillMoveOut();
  void generateGrid();
  void showRow();
  void writeRow();
  void showDropType();
  void addKind(std::vector<Ref<LevelEditorBlockPlace>>& grid, BlockType kind);
};

}  // namespace carom
