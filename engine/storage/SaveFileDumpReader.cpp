/*
 * Reads save-related files into `SaveFileDump` records. `dumpAll` takes the preference file first,
 * through the secret filter, then builds the possible save file names and passes those that exist
 * to `dumpFile`. Nothing here waits for queued writes; `SaveLocationPersistentData` does so before
 * it calls `dumpAll`.
 */
#include "engine/storage/SaveFileDumpReader.h"

#include <optional>

#include "engine/files/SystemHelper.h"
#include "engine/storage/PreferencesDumpFilter.h"
#include "engine/storage/SaveLocationPersistentData.h"
#include "platform/files/Files.h"

namespace carom {

SaveFileDump SaveFileDumpReader::dumpFile(const std::string& path) {
  std::optional<std::string> text = SystemHelper::stringWithContentsOfFile(path);
  const std::string readError = text ? std::string() : SystemHelper::getReadErrorForFile(path);
  const std::optional<Files::WriteTime> written = Files::writeTime(path);
  return SaveFileDump(path, SystemHelper::getFileSize(path), written.value_or(Files::WriteTime::min()),
                      text.value_or(std::string()), readError);
}

SaveFileDump SaveFileDumpReader::dumpPreferences(const std::string& path) {
  SaveFileDump dump = dumpFile(path);
  // Nothing to filter; returning here keeps the `ReadError` that `dumpFile` set.
  if (dump.Data.empty()) return dump;
  if (std::optional<std::string> filtered = PreferencesDumpFilter::withoutSecrets(dump.Data)) {
    // `FileSize` still gives the size on disk, not that of the filtered text.
    dump.Data = std::move(*filtered);
  } else {
    // Text that cannot be filtered must not reach the report raw.
    dump.Data.clear();
    dump.ReadError = "Not a JSON object; left out";
  }
  return dump;
}

std::vector<SaveFileDump> SaveFileDumpReader::dumpAll() {
  std::vector<SaveFileDump> dumps;
  const std::string preferences = SystemHelper::devicePrefsSavePath();
  if (!preferences.empty() && SystemHelper::fileExists(preferences)) dumps.push_back(dumpPreferences(preferences));

  const std::string saveFile = SaveLocationPersistentData::GetSaveFilePath();
  if (saveFile.empty()) return dumps;
  std::vector<std::string> candidates{SaveLocationPersistentData::GetLastSavedRecordFilePath()};
  // Must match the names `SaveData` writes: index 0 gives ".2.0", ".2.0.online", ".2.0.corrupt"
  // and ".2.0.online.corrupt" after the save path.
  const std::string base = saveFile + ".2.";
  for (int index = 0; index < SaveLocationPersistentData::kRotatingFiles; ++index) {
    const std::string save = base + std::to_string(index);
    for (const char* suffix : {"", ".online", ".corrupt", ".online.corrupt"}) candidates.push_back(save + suffix);
  }
  for (const std::string& path : candidates) {
    if (SystemHelper::fileExists(path)) dumps.push_back(dumpFile(path));
  }
  return dumps;
}

}  // namespace carom
