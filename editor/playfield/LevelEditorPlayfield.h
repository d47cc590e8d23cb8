#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "levels/kinds/BlockType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class LevelEditorBlockPlace;
class LevelEditorController;
class LevelEditorTileSelect;
class LevelRowMeta;
class ProceduralLevelFactory;
class Transform;

// The editor's board: 7 columns by rowCount rows of cells showing the working set (edit mode) or a
// stored set read-only (preview mode). Presses paint the brush of the tile selector into the
// slot's hand-placed row. Slot 0 is the bottom row. Posts "LevelEditorRowsDidChange" when the
// working set's rows change.
class LevelEditorPlayfield : public Component {
 public:
  static constexpr const char* kRowsDidChange = "LevelEditorRowsDidChange";
  static constexpr std::int32_t kColumns = 7;

  Ref<Transform> tileGridHolder;
  // The recipe of a board cell.
  std::string firstBlock;
  std::int32_t rowCount = 14;
  std::vector<Ref<LevelEditorBlockPlace>> activeBlocks;
  bool gridWasGenerated = false;
  bool pullFromPreviewPool = false;
  std::int32_t levelRowOffset = 0;
  std::int32_t userRowOffset = 0;
  std::int32_t levelRowCount = 0;
  std::string currentLevel;
  std::vector<std::shared_ptr<LevelRowMeta>> rowMeta;
  // Whose large preview cell is the brush.
  Ref<LevelEditorTileSelect> tileSelector;

  void generateGrid();
  void blockPressed(LevelEditorBlockPlace* cell);
  void detailsButtonPressed(LevelEditorBlockPlace* cell);
  void refreshRows(bool previewMode);
  void refreshRow(std::int32_t index);
  void replaceRowMeta(const std::shared_ptr<LevelRowMeta>& row, std::int32_t index);
  void previewLevel(std::string_view setID);
  void shiftLevelUpButtonWasPressed();
  void shiftLevelDownButtonWasPressed();
  bool hasProceduralContent() const;
  LevelEditorBlockPlace* firstActive() const;
  LevelEditorBlockPlace* lastActive() const;
  LevelEditorBlockPlace* blockAt(std::int32_t column, std::int32_t row) const;
  bool rowHasBlocks(std::int32_t row) const;
  std::shared_ptr<LevelRowMeta> rowMetaAtIndex(std::int32_t index) const;
  static bool isJellyMissileSpecialCase(BlockType selected, BlockType target);
  static bool isHermitMissileSpecialCase(BlockType selected, BlockType target);

 protected:
  void awake() override;

 private:
  ProceduralLevelFactory* factory();
  static LevelEditorController* editor();
  void applyBrush(LevelEditorBlockPlace& cell, const LevelEditorBlockPlace& brush);
  void writeCell(const LevelEditorBlockPlace& cell);
  void clearRow(std::int32_t index);
  void displayRow(const std::shared_ptr<LevelRowMeta>& row, std::int32_t index);
  void placePreviewRows();
  Ref<ProceduralLevelFactory> factory_;
};

}  // namespace carom
