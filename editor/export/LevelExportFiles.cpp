/*
 * Turns levels into text files in the export folder. A level export writes the level's own text
 * and then loads each distinct set and writes its rows, while a bake is packed into chunks, laid
 * out as a CSV table and written as one file. Both routes check names first and end in write,
 * which finds or makes the folder on each call. Failures are reported through the bool result.
 */
#include "editor/export/LevelExportFiles.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <vector>

#include "editor/controller/LevelEditorController.h"
#include "editor/export/LevelEditorLevelExporter.h"
#include "editor/export/LevelSetIds.h"
#include "engine/files/SystemHelper.h"
#include "engine/logging/KDebug.h"
#include "levels/catalogue/LevelMeta.h"

namespace carom {
namespace {

// Packs whole lines into chunks and skips empty ones. The separator counts towards the limit: a
// chunk of 1000 characters plus 4 for the separator takes a line of 20, which makes exactly 1024,
// but a line of 21 starts the next chunk.
std::vector<std::string> chunksOf(std::string_view bakeText) {
  std::vector<std::string> chunks;
  std::string chunk;
  std::istringstream lines{std::string(bakeText)};
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    if (chunk.empty()) {
      chunk = line;
    } else if (chunk.size() + LevelExportFiles::kLineSeparator.size() + line.size() > LevelExportFiles::kChunkLimit) {
      KDebug::LogGreen("LINE IS TOO LONG! start the next one " + line);
      chunks.push_back(std::move(chunk));
      chunk = line;
    } else {
      chunk += LevelExportFiles::kLineSeparator;
      chunk += line;
    }
  }
  if (!chunk.empty()) chunks.push_back(std::move(chunk));
  return chunks;
}

// Doubles each inner quote and wraps the result in quotes, so a"b becomes "a""b" and commas or
// quotes in the text stay inside one CSV field.
std::string csvQuoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace

// Dots and slashes are refused along with all other punctuation, so a name can't add a folder step
// or an extension of its own. An empty name is refused too.
bool LevelExportFiles::isSafeFileName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

std::optional<std::string> LevelExportFiles::exportFolder() {
  const std::optional<std::string> documents = SystemHelper::documentsDirectory();
  if (!documents) return std::nullopt;
  const std::string folder = *documents + kFolder;
  // With an error code the call reports failure instead of throwing, and a folder that already
  // exists is no error.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    KDebug::LogError("[LevelExportFiles] Could not make " + folder + ": " + error.message());
    return std::nullopt;
  }
  return folder;
}

bool LevelExportFiles::write(std::string_view fileName, std::string_view text) {
  const std::optional<std::string> folder = exportFolder();
  if (!folder) return false;
  return SystemHelper::saveStringToFile(text, *folder + "/" + std::string(fileName));
}

bool LevelExportFiles::exportLevel(LevelMeta& theLevel) {
  const std::vector<std::string> ids = LevelSetIds::distinct(theLevel.levelSets);
  // All set names are checked before the first write, so one bad id stops the export without
  // leaving some of the files behind.
  for (const std::string& name : ids) {
    if (!isSafeFileName(name) || !isSafeFileName(theLevel.levelID)) {
      KDebug::LogError("[LevelExportFiles] Not exporting level " + theLevel.levelID + ": '" + name +
                       "' cannot name a file");
      return false;
    }
  }
  // The level id carries no map part, so the line names the main map, as the set files expect.
  std::string levelText = theLevel.exportConfig(theLevel.levelID);
  std::erase(levelText, '\r');
  bool written = write("level_" + theLevel.levelID + ".txt", levelText);
  LevelEditorLevelExporter loader(editor_);
  for (const std::string& id : ids) {
    loader.loadWholeSet(id);
    // write stands before "&& written" so that it runs even after an earlier failure; the other
    // way round, one failed file would skip all later ones.
    written = write(id + ".txt", editor_.workingExportConfigs(id)) && written;
  }
  return written;
}

std::string LevelExportFiles::remoteConfigTable(std::string_view name, std::string_view bakeText) {
  const std::vector<std::string> chunks = chunksOf(bakeText);
  // Keys run in sorted order, so the chunk numbers all have the same width.
  const std::size_t width = std::to_string(chunks.empty() ? 0 : chunks.size() - 1).size();
  std::string table = "key,type,value,segment,priority\n";
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    // The width argument pads the index: 12 chunks have 11 as their last index, so the keys end in
    // 00 to 11. The priority field stays empty after the last comma. Without chunks the table is
    // just its header.
    table += fmt::format("rc_{}_{:0{}},string,{},All Current Users,\n", name, i, width, csvQuoted(chunks[i]));
  }
  return table;
}

bool LevelExportFiles::bakeLevelForRemoteConfig(LevelMeta& theLevel, std::string_view levelName) {
  const std::string name = levelName.empty() ? theLevel.itemID : std::string(levelName);
  KDebug::LogGreen("BAKE LEVEL: " + name);
  // The name becomes part of both the file name and the table keys, and it is checked before the
  // level is baked.
  if (!isSafeFileName(name)) {
    KDebug::LogError("[LevelExportFiles] '" + name + "' cannot name a file");
    return false;
  }
  const std::string table =
      remoteConfigTable(name, LevelEditorLevelExporter(editor_).levelExport(theLevel, name, true));
  KDebug::Log(table);
  return write("remoteConfig_" + name + ".csv", table);
}

}  // namespace carom
