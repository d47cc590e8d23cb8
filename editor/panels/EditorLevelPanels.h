#pragma once

namespace carom {

class Transform;

// The editor's panels beyond the set board: the row and cell details, the level builder with its
// info panels, and the text question they ask through.
class EditorLevelPanels {
 public:
  static void registerAll();
  static void build(Transform* root);
};

}  // namespace carom
