#pragma once

#include <any>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class LevelEditorBlockPlace;
class Transform;

// The panel "LevelEditorBlockDetails": the kind weights of one generated cell of a hand-placed
// row, written into the cell's registered block set when the panel moves out.
class LevelEditorBlockDetails : public Component {
 public:
  static constexpr const char* kPanelName = "LevelEditorBlockDetails";

  Ref<Transform> tileGridHolder;
  std::string firstBlock;
  Ref<LevelEditorBlockPlace> theBlock;
  bool gridWasGenerated = false;
  std::vector<Ref<LevelEditorBlockPlace>> regularBlocks;

 protected:
  void awake() override;

 private:
  void setPanelContext(const std::any& context);
  void panelWillMoveIn();
  void panelWillMoveOut();
  void generateGrid();
};

}  // namespace carom
