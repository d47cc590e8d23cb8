#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace carom {

// Where the level builder keeps what it saves: a level's own lines as "level_<name>.txt" and a
// level's bake as "levelBake_<name>.txt", in the editor's folder of the data folder, written
// atomically. Saved levels are defined again at every start of the editor and before a test play.
// A name becomes a file name and a level id, so only a-z, 0-9, "_" and "-" are allowed in it.
class LevelSaveFiles {
 public:
  static std::filesystem::path folder();
  static std::string levelSaveName(std::string_view name) { return "level_" + std::string(name) + ".txt"; }
  static std::string levelBakeName(std::string_view name) { return "levelBake_" + std::string(name) + ".txt"; }
  // False (logged) for an unsafe name or a failed write.
  static bool saveLevelContent(std::string_view text, std::string_view name);
  static bool saveBakeToResources(std::string_view text, std::string_view name);
  static std::optional<std::string> bakeText(std::string_view name);
  // Runs every saved level file as configuration lines, in name order.
  static void defineSavedLevels();

 private:
  static bool write(const std::string& fileName, std::string_view name, std::string_view text);
};

}  // namespace carom
