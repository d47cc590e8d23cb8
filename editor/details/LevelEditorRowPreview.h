#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;
class LevelEditorBlockPlace;
class LevelRowMeta;
class Text;
class Transform;

// One row of seven cells (columns -3 to 3) showing a row record as the board builds it, with its
// row number, its score (the lowest, this build's and the highest over ten more builds) and the
// marks of a set's ends.
class LevelEditorRowPreview : public Component {
 public:
  static constexpr int kColumns = 7;
  static constexpr int kScoreBuilds = 10;

  Ref<Transform> cellHolder;
  std::string cellTemplate;
  bool pullFromPreviewPool = true;
  std::vector<Ref<LevelEditorBlockPlace>> cells;
  std::shared_ptr<LevelRowMeta> row;
  std::int32_t startingHP = 0;
  std::int32_t previewNumber = 0;
  std::int32_t rowNumber = 0;
  Ref<Text> rowNumberLabel;
  Ref<Text> scoreLabel;
  Ref<Text> clearScreenText;
  Ref<GameObject> upperBorder;
  Ref<GameObject> advanceIcon;
  Ref<GameObject> selectionMarker;
  Ref<GameObject> upperInsertTarget;
  Ref<GameObject> lowerInsertTarget;
  bool isUpperBorder = false;
  bool isLowerBorder = false;

  void reset(std::shared_ptr<LevelRowMeta> theRow, std::int32_t baseHP, std::int32_t number);
  void updateDisplay();
  void setRowNumber(std::int32_t n);
  void setSelected(std::int32_t n);
  void setRowStars(int stars);
  void setRowAdvance(bool flag);
  void setClearScreen(const std::string& text);
  void setUpperBorder();
  void setLowerBorder();
  void showLevelId(bool flag);
  std::string levelSetID() const;

 private:
  void makeCells();
  void clearCells();
  LevelEditorBlockPlace* cellAt(std::int32_t column) const;
  bool isClearScreen_ = false;
};

}  // namespace carom
