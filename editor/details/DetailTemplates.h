#pragma once

namespace carom {

// The recipes of the row and block-set details: the weighted cell, the count entry, the value
// item, the block picker, and the panels "LevelEditorRowDetails" and "LevelEditorBlockDetails".
class DetailTemplates {
 public:
  static constexpr const char* kWeightCell = "LevelEditorWeightCell";
  static constexpr const char* kCountEntry = "LevelEditorBlockCount";
  static constexpr const char* kValueItem = "LevelEditorRowDetailItem";
  // The same, half as wide, for two columns of items.
  static constexpr const char* kNarrowValueItem = "LevelEditorNarrowDetailItem";
  static void registerAll();
};

}  // namespace carom
