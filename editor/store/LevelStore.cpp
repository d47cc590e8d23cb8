/*
 * Saves level texts and bakes under checked names, and runs them as commands when asked. Both save
 * methods check the name, write the file and only then run the text, so a failed write leaves the
 * catalogue alone. At start-up defineSavedLevels runs the saved files again through the same
 * define step.
 */
#include "editor/store/LevelStore.h"

#include <algorithm>

#include "editor/playfield/LevelSetFiles.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/logging/KDebug.h"
#include "levels/catalogue/LevelController.h"
#include "platform/files/Files.h"

namespace carom {
namespace {

bool write(const std::filesystem::path& folder, const std::string& fileName, std::string_view text) {
  Files::createFolder(folder);
  // This result also covers a folder that could not be created, as the write into it then fails.
  if (Files::replaceText(folder / fileName, text)) return true;
  KDebug::LogError("[LevelStore] Could not write " + (folder / fileName).string());
  return false;
}

bool safeName(std::string_view levelName) {
  if (LevelStore::isSafeLevelName(levelName)) return true;
  KDebug::LogError("[LevelStore] A level name may hold only a-z, 0-9, _ and -: '" + std::string(levelName) + "'");
  return false;
}

}  // namespace

bool LevelStore::isSafeLevelName(std::string_view levelName) {
  return levelName.size() <= kMaxNameLength && LevelSetFiles::isSafeID(levelName);
}

std::filesystem::path LevelStore::levelFolder() { return Files::dataFolder() / "editor" / "leveldefs"; }
std::filesystem::path LevelStore::bakeFolder() { return Files::dataFolder() / "editor" / "baked"; }

// The old hard mark is cleared before the text runs; the other way round, a mark the text has just
// set would be lost.
void LevelStore::define(std::string_view textContent, std::string_view levelName) {
  // A level's text carries its hard mark when it has one; a mark from before must not stay behind.
  if (LevelController* catalogue = LevelController::instance()) catalogue->clearHardLevelEntry(levelName);
  CommandDispatch::dispatcher().splitAndExecute(textContent);
}

bool LevelStore::saveLevelContent(std::string_view textContent, std::string_view levelName, bool define) {
  if (!safeName(levelName) || !write(levelFolder(), levelSaveName(levelName), textContent)) return false;
  // The parameter hides the method of the same name here, hence the class name in front.
  if (define) LevelStore::define(textContent, levelName);
  return true;
}

bool LevelStore::saveBakeToResources(std::string_view textContent, std::string_view levelName, bool refresh) {
  if (!safeName(levelName) || !write(bakeFolder(), levelBakeName(levelName), textContent)) return false;
  if (refresh) define(textContent, levelName);
  return true;
}

std::optional<std::string> LevelStore::bakeText(std::string_view levelName) {
  if (!isSafeLevelName(levelName)) return std::nullopt;
  return Files::readText(bakeFolder() / levelBakeName(levelName));
}

std::vector<std::string> LevelStore::savedLevelIDs() {
  std::vector<std::string> ids;
  if (!Files::isFolder(levelFolder())) return ids;
  for (const auto& file : Files::listFiles(levelFolder())) {
    const std::string stem = file.stem().string();
    // Bakes do not match: "levelBake_" differs from "level_" at the sixth character.
    // "level_abc.txt" gives the id "abc".
    if (file.extension() != ".txt" || !stem.starts_with(kLevelPrefix)) continue;
    const std::string id = stem.substr(kLevelPrefix.size());
    if (isSafeLevelName(id)) ids.push_back(id);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

void LevelStore::defineSavedLevels() {
  for (const std::string& id : savedLevelIDs()) {
    // A file that cannot be read is skipped, and the remaining levels are still defined.
    if (const auto text = Files::readText(levelFolder() / levelSaveName(id))) define(*text, id);
  }
}

}  // namespace carom
