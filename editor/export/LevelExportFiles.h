#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace carom {

class LevelEditorLevelExporter;
class LevelEditorController;
class LevelMeta;

// The files the editor exports into "LevelExport" in the documents folder, each written whole
// through a scratch file: a level's own lines with one file per set it draws from, and the
// remote-configuration table that carries a baked level in chunks.
class LevelExportFiles {
 public:
  static constexpr const char* kFolder = "LevelExport";
  static constexpr std::size_t kChunkLimit = 1024;
  static constexpr std::string_view kLineSeparator = "[br]";

  explicit LevelExportFiles(LevelEditorController& editor) : editor_(editor) {}

  // "level_<levelID>.txt" and "<set id>.txt" for every set of the level; false when any file was
  // refused or failed.
  bool exportLevel(LevelMeta& theLevel);
  // "remoteConfig_<name>.csv" of the trimmed bake; an empty name means the level's id.
  bool bakeLevelForRemoteConfig(LevelMeta& theLevel, std::string_view levelName);

  // The table: a header, then one row per chunk of at most kChunkLimit characters of lines.
  static std::string remoteConfigTable(std::string_view name, std::string_view bakeText);
  // Only letters, digits, "_" and "-" may name an exported file.
  static bool isSafeFileName(std::string_view name);
  // The export folder, made when missing; none without a documents folder.
  static std::optional<std::string> exportFolder();

 private:
  bool write(std::string_view fileName, std::string_view text);

  LevelEditorController& editor_;
};

}  // namespace carom
