#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace carom {

class LevelEditorController;
class LevelMeta;

// The bake of a level: every set it draws from, exported through the editor's working set under a
// name of the level's own ("l12_0", "l12_1" …), then the level line naming those sets. The text
// loads back through the level catalogue and the row registry on its own.
class LevelEditorLevelExporter {
 public:
  explicit LevelEditorLevelExporter(LevelEditorController& editor) : editor_(editor) {}

  // With trim, the sets beyond the rows of the third star are left out; theLevel is not changed.
  std::string levelExport(LevelMeta& theLevel, std::string_view levelName, bool trim);
  // The texts of a catalogue level moved to newLevelID: its own lines, and its whole bake; none
  // when the catalogue has no level levelID.
  std::optional<std::string> movedLevelContents(std::string_view levelID, std::string_view newLevelID);
  std::optional<std::string> movedBakedLevelContents(std::string_view levelID, std::string_view newLevelID);
  // One set into the working set with every one of its rows, however many the editor shows.
  void loadWholeSet(std::string_view setID);

 private:
  LevelEditorController& editor_;
};

}  // namespace carom
