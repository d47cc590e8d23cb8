#pragma once

#include <any>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/boot/SingletonComponent.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;
class InputField;
class LevelEditorLoadButton;
class Text;
class Transform;

// The panel "LevelEditorLoadPanel": every level set of the registry with its snapshot, twenty to a
// page, filtered by name. Its context is the callback that receives the chosen set id, called once
// the panel has moved out; with an empty id when it was closed without a choice. The page start and
// the filter are kept in the device preferences.
class LevelEditorLoadPanelController : public SingletonComponent<LevelEditorLoadPanelController> {
 public:
  using Completion = std::function<void(std::string)>;
  static constexpr const char* kPanelName = "LevelEditorLoadPanel";
  static constexpr const char* kRangeStartKey = "LevelEditorLoadRangeStart";
  static constexpr const char* kNameFilterKey = "LevelEditorLoadNameFilter";
  static constexpr int kPageSize = 20;

  // The recipe of a button and where buttons stand.
  std::string firstButton;
  Ref<Transform> buttonHolder;
  std::vector<Ref<LevelEditorLoadButton>> buttons;
  std::deque<Ref<LevelEditorLoadButton>> buttonPool;
  int levelRangeStart = 0;
  int levelRangeEnd = kPageSize;
  Ref<Text> rangeLabel;
  Ref<InputField> nameFilterInput;
  std::string nameFilter;
  Completion loadComplete;
  std::string levelSetToLoad;
  Ref<GameObject> spinny;

  void nextButtonWasPressed();
  void prevButtonWasPressed();
  void inputDidEnter();
  void levelSetWasSelected(std::string levelSetID);
  void setLevelRangeStart(int newStart);
  void resetDisplay();
  std::vector<std::string> levelList() const;

 protected:
  void awake() override;

 private:
  void setPanelContext(const std::any& context);
  void panelWillMoveIn();
  void panelDidMoveOut();
  void returnEverythingToThePool();
  LevelEditorLoadButton* nextButton();
  void fillPage();
};

}  // namespace carom
