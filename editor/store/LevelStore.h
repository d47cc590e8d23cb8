#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace carom {

// Where the editor keeps the levels it saves, in the data folder: "level_<id>.txt" in the level
// folder, run at once and again at every start of the editor, so edits and moves of levels last;
// "levelBake_<id>.txt" in the bake folder, the baked resources to ship. Ids become file names and
// level ids, so only a-z, 0-9, "_" and "-", at most 64 of them, may name a level here.
class LevelStore {
 public:
  static constexpr std::string_view kLevelPrefix = "level_";
  static constexpr std::string_view kBakePrefix = "levelBake_";
  static constexpr std::size_t kMaxNameLength = 64;

  static std::filesystem::path levelFolder();
  static std::filesystem::path bakeFolder();
  static std::string levelSaveName(std::string_view name) {
    return std::string(kLevelPrefix) + std::string(name) + ".txt";
  }
  static std::string levelBakeName(std::string_view name) {
    return std::string(kBakePrefix) + std::string(name) + ".txt";
  }

  static bool isSafeLevelName(std::string_view levelName);
  // Writes the level's lines; with define they also run, so the catalogue holds them now. False
  // (logged) for an unsafe name or a failed write.
  static bool saveLevelContent(std::string_view textContent, std::string_view levelName, bool define);
  // Writes the bake; with refresh the bake's lines also run.
  static bool saveBakeToResources(std::string_view textContent, std::string_view levelName, bool refresh);
  static std::optional<std::string> bakeText(std::string_view levelName);
  // Runs every saved level file (after the editor's saved sets).
  static void defineSavedLevels();
  // The level ids of the saved level files, sorted.
  static std::vector<std::string> savedLevelIDs();

 private:
  static void define(std::string_view textContent, std::string_view levelName);
};

}  // namespace carom
