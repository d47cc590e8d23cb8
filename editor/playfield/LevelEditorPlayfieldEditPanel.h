#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class InputField;
class LevelEditorPlayfield;
class LevelEditorTileSelect;
class Transform;

// The panel "LevelEditPanel": the board with its row buttons, the palette, the set id field and the
// actions on the set (new, load, reload, save, play, flips, nudges, the set report). The set last
// edited is remembered in the preference "lastLevelEditorLevelSet" and reloaded only when asked to
// (a context, a load, a set left by another screen), so unsaved edits survive panel changes.
class LevelEditorPlayfieldEditPanel : public Component {
 public:
  static constexpr const char* kPanelName = "LevelEditPanel";
  static constexpr const char* kLastSetKey = "lastLevelEditorLevelSet";
  static constexpr const char* kSetToLoadKey = "LevelEditorLevelSetToLoadID";
  static constexpr const char* kNewSetID = "new_level";

  Ref<LevelEditorPlayfield> playfieldEditor;
  Ref<LevelEditorTileSelect> tileSelector;
  Ref<InputField> inputField;
  // The recipe of a row button and the column the buttons stand in.
  std::string rowDetailButtonTemplate;
  Ref<Transform> rowButtonHolder;
  bool shouldRebuildLevel = true;
  bool rowButtonsWereGenerated = false;

  void newButtonWasPressed();
  void loadLevelButtonWasPressed();
  void loadLevelSetWithID(std::string_view id);
  void reloadButtonWasPressed();
  // True when the set was written and defined.
  bool saveLevelButtonWasPressed();
  void playLevelButtonWasPressed();
  void flipVerticallyWasPressed();
  void flipHorizontallyWasPressed();
  void nudgeLeftRightWasPressed(std::int32_t direction);
  void nudgeUpDownWasPressed(std::int32_t direction);
  void setReportWasPressed();

 protected:
  void awake() override;

 private:
  void setPanelContext(const std::any& context);
  void panelWillMoveIn();
  void panelWillReShow();
  void updateDisplay();
  void generateRowButtons();
  void redraw();
  std::string fieldText() const;
  static void feedback(const std::string& text);
};

}  // namespace carom
