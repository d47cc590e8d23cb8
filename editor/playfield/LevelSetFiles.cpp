/*
 * Keeps level sets as text files and defines them again from those files. The same id check stands
 * before a save, a read and each file picked up from the folder, while normalisedID turns typed
 * text into a candidate id that still has to pass it.
 */
#include "editor/playfield/LevelSetFiles.h"

#include <algorithm>

#include "engine/commands/CommandDispatch.h"
#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"
#include "platform/files/Files.h"

namespace carom {

std::string LevelSetFiles::normalisedID(std::string_view typed) {
  std::string id = AsciiCase::toLower(typed);
  std::replace(id.begin(), id.end(), ' ', '_');
  return id;
}

// With "." and "/" shut out, an id cannot name a path outside the folder.
bool LevelSetFiles::isSafeID(std::string_view id) {
  if (id.empty()) return false;
  return std::all_of(id.begin(), id.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'; });
}

std::filesystem::path LevelSetFiles::folder() { return Files::dataFolder() / "editor" / "levels"; }

std::filesystem::path LevelSetFiles::pathFor(std::string_view id) { return folder() / (std::string(id) + ".txt"); }

bool LevelSetFiles::save(std::string_view id, std::string_view text) {
  if (!isSafeID(id)) {
    KDebug::LogError("[LevelSetFiles] Refused to save the set id '" + std::string(id) + "'");
    return false;
  }
  Files::createFolder(folder());
  if (!Files::replaceText(pathFor(id), text)) {
    KDebug::LogError("[LevelSetFiles] Could not write " + pathFor(id).string());
    return false;
  }
  return true;
}

std::optional<std::string> LevelSetFiles::savedText(std::string_view id) {
  if (!isSafeID(id)) return std::nullopt;
  return Files::readText(pathFor(id));
}

void LevelSetFiles::defineSavedSets(const std::function<void(std::string_view setID)>& clearSet) {
  if (!Files::isFolder(folder())) return;
  std::vector<std::filesystem::path> files = Files::listFiles(folder());
  // Sorting fixes the order in which the sets are defined, whatever order the folder listing has.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    // For "a.b.txt" the stem is "a.b", and its dot fails the check, so the file is skipped.
    const std::string id = file.stem().string();
    if (file.extension() != ".txt" || !isSafeID(id)) continue;
    const auto text = Files::readText(file);
    if (!text) continue;
    clearSet(id);
    CommandDispatch::dispatcher().splitAndExecute(*text);
  }
}

}  // namespace carom
