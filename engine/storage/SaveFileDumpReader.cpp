#include "engine/storage/SaveFileDumpReader.h"

#include "engine/storage/PreferencesDumpFilter.h"
#include "engine/storage/SaveLocationPersistentData.h"
#include "platform/device/Preferences.h"
#include "platform/files/Files.h"

namespace carom {

namespace fs = std::filesystem;

SaveFileDump SaveFileDumpReader::dumpFile(const fs::path& path) {
  FileError error;
  std::optional<std::string> text = Files::readText(path, &error);
  std::string readError;
  if (!text) {
    readError = error.message.empty() ? "null exception" : error.message;
  } else if (text->empty()) {
    readError = "Zero length file";
  }
  const std::optional<Files::WriteTime> written = Files::writeTime(path);
  return SaveFileDump(path.string(), Files::size(path), written.value_or(Files::WriteTime::min()),
                      text.value_or(std::string()), readError);
}

SaveFileDump SaveFileDumpReader::dumpPreferences(const fs::path& path) {
  SaveFileDump dump = dumpFile(path);
  if (dump.Data.empty()) return dump;
  if (std::optional<std::string> filtered = PreferencesDumpFilter::withoutSecrets(dump.Data)) {
    dump.Data = std::move(*filtered);
  } else {
    dump.Data.clear();
    dump.ReadError = "Not a JSON object; left out";
  }
  return dump;
}

std::vector<SaveFileDump> SaveFileDumpReader::dumpAll() {
  std::vector<SaveFileDump> dumps;
  const fs::path preferences = Preferences::device().filePath();
  if (!preferences.empty() && Files::exists(preferences)) dumps.push_back(dumpPreferences(preferences));
  std::vector<fs::path> candidates;
  candidates.push_back(SaveLocationPersistentData::GetLastSavedRecordFilePath());
  const std::string base = SaveLocationPersistentData::GetSaveFilePath().string() + ".2.";
  for (int index = 0; index < SaveLocationPersistentData::kRotatingFiles; ++index) {
    const std::string save = base + std::to_string(index);
    for (const char* suffix : {"", ".online", ".corrupt", ".online.corrupt"}) candidates.push_back(save + suffix);
  }
  for (const fs::path& path : candidates) {
    if (Files::exists(path)) dumps.push_back(dumpFile(path));
  }
  return dumps;
}

}  // namespace carom
