#pragma once

namespace carom {

class Transform;

// The recipes of the pickers: the level-set picker, the level file list and the level-set entry
// editor, with their buttons.
class LevelEditorPickerTemplates {
 public:
  static constexpr const char* kLoadButton = "LevelEditorLoadButton";
  static constexpr const char* kFileButton = "LevelPanelButton";
  static constexpr const char* kEntryField = "LevelSetEntryField";

  static void registerAll();
  // The three panels, parked under the interface root.
  static void buildPanels(Transform* root);
};

}  // namespace carom
