#pragma once

namespace carom {

class Transform;

// The recipes of the snapshot parts: the capture frame and the drag icon (once per editor scene),
// the set stack that a panel places, its previews and its row numbers.
class LevelEditorSnapshotTemplates {
 public:
  static constexpr const char* kCaptureFrame = "LevelEditorSnapshotRect";
  static constexpr const char* kSetStack = "LevelEditorSnapLevelPreview";
  static constexpr const char* kSetPreview = "LevelEditorSetSnapPreview";
  static constexpr const char* kRowNumber = "LevelEditorRowNumber";
  static constexpr const char* kSetDragIcon = "LevelEditorSetDragIcon";

  static void registerAll();
  // The capture frame and the drag icon, on the interface root.
  static void buildSceneParts(Transform* root);
};

}  // namespace carom
