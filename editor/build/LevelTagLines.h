#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace carom {

class LevelMeta;
class ProceduralLevelFactory;

// The tags of a level beyond its summary (objective, doc block effects, revisions, unlocks and
// world edges) and the tag lines the builder dumps for a map.
class LevelTagLines {
 public:
  static std::vector<std::string> extraTags(const LevelMeta& theLevel);
  // Number, revision, map (empty for the main map), then the summary's and the extra tags.
  static std::string tagsForSaving(const LevelMeta& theLevel, ProceduralLevelFactory& board);
  // The tag line of every level of the map from 1 up, each followed by those of its revisions.
  static std::string allTagsForMap(std::string_view mapID, ProceduralLevelFactory& board);
};

}  // namespace carom
