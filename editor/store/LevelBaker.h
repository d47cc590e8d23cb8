#pragma once

#include <string_view>

#include "platform/core/Routine.h"

namespace carom {

class LevelEditorController;
class LevelMeta;

// Bakes and saves levels into the level store: the bake of a level trimmed to the rows it plays,
// then its own lines; and the bake of the whole catalogue, one level a frame.
class LevelBaker {
 public:
  explicit LevelBaker(LevelEditorController& editor) : editor_(editor) {}

  // An empty name means the level's item id, or its level id when that is empty too.
  bool bakeLevel(LevelMeta& theLevel, std::string_view levelName);
  bool saveLevel(LevelMeta& theLevel, std::string_view withName);
  // Start it on a component of the editor; each level is baked on a frame of its own.
  static Routine bakeEverything();

 private:
  LevelEditorController& editor_;
};

}  // namespace carom
