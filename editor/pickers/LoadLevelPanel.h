#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class InputField;
class LevelPanelButton;
class Text;
class Transform;

// The panel "LoadLevelPanel": the saved level files of the level folder ("level_<id>.txt"), a page
// of buttons at a time, filtered by the typed text; a chosen file hands its level id to the opener.
class LoadLevelPanel : public Component {
 public:
  using Completion = std::function<void(std::string)>;
  using Cancel = std::function<void()>;
  static constexpr const char* kPanelName = "LoadLevelPanel";

  Ref<Text> yesButtonLabel;
  Ref<Text> noButtonLabel;
  Ref<InputField> filterField;
  Completion completionAction;
  Cancel failAction;
  int index_ = 0;
  int activeIndex = 0;
  // The recipe of a file button and where they stand.
  std::string firstButton;
  Ref<Transform> buttonHolder;
  int buttonNumber = 22;
  std::vector<Ref<LevelPanelButton>> buttons;

  // Opens the panel with the labels of its two buttons and what a choice and a cancel do.
  static void showLoadDialog(const std::string& yesButton, const std::string& noButton, Completion successAction,
                             Cancel cancelAction);

  void nextWasPressed();
  void prevWasPressed();
  void yesWasPressed();
  void cancelWasPressed();
  void FilterFieldEditComplete() { showFiles(); }
  void fileButtonWasPressed(std::string filename);
  // The level ids of the saved level files, filtered.
  std::vector<std::string> allLevelFiles() const;

 protected:
  void awake() override;

 private:
  void setPanelContext(const std::any& context);
  void panelWillMoveIn();
  void clearFiles();
  void showFiles();
  void addFile(const std::string& name);
};

}  // namespace carom
