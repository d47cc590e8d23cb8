#pragma once

#include <functional>
#include <string>
#include <vector>

#include "levels/kinds/BlockType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class LevelEditorBlockPlace;
class Transform;

// The block picker: one cell per kind of the editor's kind list; a press hands the kind to the
// waiting callback and closes the picker.
class LevelRowDetailBlockSelector : public Component {
 public:
  using SelectAction = std::function<void(BlockType)>;

  // The recipe of a cell, and the grid the cells stand in.
  std::string blockTemplate;
  Ref<Transform> grid;
  SelectAction selectAction;

  void show(SelectAction callback);
  void hide();
  void blockPressed(LevelEditorBlockPlace* cell);
  void cancelWasPressed() { hide(); }

 protected:
  void awake() override;

 private:
  void buildCells();
  bool built_ = false;
};

}  // namespace carom
