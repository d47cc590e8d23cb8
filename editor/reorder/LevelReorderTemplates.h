#pragma once

namespace carom {

class Transform;

// The recipes of the reorder panel and its level tile.
class LevelReorderTemplates {
 public:
  static constexpr const char* kTile = "LevelEditorTinyLevelDisplay";

  static void registerAll();
  static void buildPanel(Transform* root);
};

}  // namespace carom
