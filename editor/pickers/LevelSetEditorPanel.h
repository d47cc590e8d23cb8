#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class InputField;
class LevelMeta;
class Transform;

// The panel "LevelSetEditorPanel": a level's level-set entries as lines of text, one field each;
// save puts the fields back as the level's entries, in order. Its context is the level.
class LevelSetEditorPanel : public Component {
 public:
  static constexpr const char* kPanelName = "LevelSetEditorPanel";

  std::shared_ptr<LevelMeta> myLevel;
  // The recipe of a field and where fields stand.
  std::string inputField;
  Ref<Transform> fieldHolder;
  std::vector<Ref<InputField>> theFields;

  void saveSetsWasPressed();
  void cancelWasPressed();

 protected:
  void awake() override;

 private:
  void panelWillMoveIn();
  void addInput(const std::string& entry);
};

}  // namespace carom
