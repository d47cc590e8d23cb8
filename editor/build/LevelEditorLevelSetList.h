#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class InputField;
class LevelEditorBuildPanel;
class LevelEditorRowAdvanceIndicators;
class Text;

// The builder's list of the shown level's sets, one line per set with its rows, a mark per row the
// level shows at its start, and the field that adds a set to the level: to its last entry, or as
// an entry of its own.
class LevelEditorLevelSetList : public Component {
 public:
  Ref<Text> listLabel;
  Ref<InputField> setIDInput;
  Ref<LevelEditorBuildPanel> buildPanel;
  Ref<LevelEditorRowAdvanceIndicators> advance;
  std::vector<std::string> lines;

  void reset(int totalRows, int startRowAdvance);
  // An empty id stands for an empty set of that many rows.
  void addLevelSet(const std::string& setID, int rows, bool generated);
  void addWasPressed(bool addNew);

 private:
  void show();
  int totalRows_ = 0;
  int startRowAdvance_ = 0;
  int rows_ = 0;
  int emptyFrom_ = 0;
  bool lastWasEmpty_ = false;
};

}  // namespace carom
