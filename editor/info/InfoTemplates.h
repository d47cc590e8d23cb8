#pragma once

namespace carom {

// The recipes of the level info panels ("LevelInfoPanel", "SpecialLevelInfoPanel") and of the
// labelled block kind dropdown.
class InfoTemplates {
 public:
  static constexpr const char* kBlockTypeSelector = "LevelEditorBlockTypeSelector";
  static void registerAll();
};

}  // namespace carom
