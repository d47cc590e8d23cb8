/*
 * Rewrites patch files line by line so that level lines gain their ball count. fixLevelPatch picks
 * the files, fixFile reads and saves one of them, and repairedText passes its lines through
 * repairedLine. The text functions touch no files, and running them on their own output changes
 * nothing.
 */
#include "editor/store/LevelPatchRepair.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "editor/store/LevelStore.h"
#include "engine/files/SystemHelper.h"
#include "engine/logging/KDebug.h"
#include "platform/files/Files.h"

namespace carom {

int LevelPatchRepair::fixLevelPatch() {
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  const std::filesystem::path folder = LevelStore::levelFolder();
  if (!Files::isFolder(folder)) return 0;
  std::vector<std::filesystem::path> files = Files::listFiles(folder);
  std::sort(files.begin(), files.end());
  int repaired = 0;
  for (const auto& file : files) {
    if (file.filename().string().starts_with(kFilePrefix) && fixFile(file)) ++repaired;
  }
  return repaired;
}

bool LevelPatchRepair::fixFile(const std::filesystem::path& filePath) {
  KDebug::LogWhite("FIX FILE " + filePath.string());
  // A failed read or write is logged by the file layer.
  const std::optional<std::string> text = Files::readText(filePath);
  if (!text) return false;
  const std::string repaired = repairedText(*text);
  // Text that needs no change is not written again, yet counts as success.
  return repaired == *text || SystemHelper::saveStringToFile(repaired, filePath.string());
}

std::string LevelPatchRepair::repairedText(std::string_view text) {
  std::string repaired;
  repaired.reserve(text.size() + text.size() / 8);
  std::size_t start = 0;
  while (start < text.size()) {
    // Without a further line feed the line runs to the end of the text. After a final line feed,
    // start equals the size and the loop stops, so no empty line is added.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    repaired += repairedLine(text.substr(start, end - start));
    repaired += '\n';
    start = end + 1;
  }
  return repaired;
}

std::string LevelPatchRepair::repairedLine(std::string_view line) {
  // The fields as views into the line, the empty ones included.
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(line.find('\t', start), line.size());
    fields.push_back(line.substr(start, end - start));
    if (end == line.size()) break;
    start = end + 1;
  }
  std::size_t counted = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].empty()) continue;
    if (counted == 0 && fields[i] != kLevelCommand) break;
    if (counted == kBallCountField) {
      // The mark is there already. i - 1 is valid, as eleven filled fields come before this one.
      if (fields[i] == kBallCount && fields[i - 1].empty()) break;
      const auto at = static_cast<std::size_t>(fields[i].data() - line.data());
      // The text before the cut already ends in a tab, so the added tab creates the empty mark
      // field: a field "5" after a tab becomes an empty field, "3" and "5".
      return std::string(line.substr(0, at)) + "\t" + std::string(kBallCount) + "\t" + std::string(line.substr(at));
    }
    ++counted;
  }
  return std::string(line);
}

}  // namespace carom
