/*
 * Stores level texts and bakes in one folder under names that are checked first, and replays the
 * saved levels as commands. Both save methods go through write, which makes the folder when needed
 * and logs its failures.
 */
#include "editor/build/LevelSaveFiles.h"

#include <algorithm>
#include <vector>

#include "editor/playfield/LevelSetFiles.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/logging/KDebug.h"
#include "platform/files/Files.h"

namespace carom {

std::filesystem::path LevelSaveFiles::folder() { return Files::dataFolder() / "editor" / "savedLevels"; }

bool LevelSaveFiles::write(const std::string& fileName, std::string_view name, std::string_view text) {
  // Checks the bare name, not the file name, whose dot before "txt" falls outside the allowed
  // characters.
  if (!LevelSetFiles::isSafeID(name)) {
    KDebug::LogError("[LevelSaveFiles] A level name may hold only a-z, 0-9, _ and -: '" + std::string(name) + "'");
    return false;
  }
  Files::createFolder(folder());
  if (!Files::replaceText(folder() / fileName, text)) {
    KDebug::LogError("[LevelSaveFiles] Could not write " + (folder() / fileName).string());
    return false;
  }
  return true;
}

bool LevelSaveFiles::saveLevelContent(std::string_view text, std::string_view name) {
  return write(levelSaveName(name), name, text);
}

bool LevelSaveFiles::saveBakeToResources(std::string_view text, std::string_view name) {
  return write(levelBakeName(name), name, text);
}

std::optional<std::string> LevelSaveFiles::bakeText(std::string_view name) {
  if (!LevelSetFiles::isSafeID(name)) return std::nullopt;
  return Files::readText(folder() / levelBakeName(name));
}

void LevelSaveFiles::defineSavedLevels() {
  if (!Files::isFolder(folder())) return;
  std::vector<std::filesystem::path> files = Files::listFiles(folder());
  // Fixes the order in which levels are defined. It goes by text, not number: "level_10.txt" runs
  // before "level_2.txt".
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    const std::string fileName = file.filename().string();
    // The underscore keeps bakes out, as "levelBake_" doesn't begin with "level_".
    if (!fileName.starts_with("level_") || file.extension() != ".txt") continue;
    if (const auto text = Files::readText(file)) CommandDispatch::dispatcher().splitAndExecute(*text);
  }
}

}  // namespace carom
