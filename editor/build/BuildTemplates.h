#pragma once

namespace carom {

// The recipes of the level builder: the panel "LevelBuildPanel" with its navigator, set list,
// tags and problem lines, and the panel "EditorLoadingPanel" shown while a test play starts.
class BuildTemplates {
 public:
  static void registerAll();
};

}  // namespace carom
