#pragma once

namespace carom {

class Transform;

// The editor's interface: the frame every editor panel shares (title bar, close button, feedback
// line) and the panel "LevelEditPanel" with its board, row buttons, palette and actions.
class LevelEditorPanelTemplates {
 public:
  static constexpr const char* kRowButton = "LevelEditorRowDetailButton";
  static void registerAll();
  // Builds the panels under the interface root and the frame over them.
  static void buildInterface(Transform* root);
};

}  // namespace carom
