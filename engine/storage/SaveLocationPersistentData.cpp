#include "engine/storage/SaveLocationPersistentData.h"

#include <fmt/format.h>

#include "engine/logging/KDebug.h"
#include "engine/storage/SaveFileDumpReader.h"
#include "platform/device/Preferences.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

// A file a load may use: named after the save file and not set aside. The record file, the
// scratch files of a replace and anything else in the folder never qualify.
bool isSaveCandidate(const fs::path& path, std::string_view namePrefix) {
  const std::string name = path.filename().string();
  return name.find(namePrefix) != std::string::npos && !endsWith(name, SaveLocationPersistentData::kCorruptSuffix);
}

std::optional<std::string> readRecord() {
  const fs::path record = SaveLocationPersistentData::GetLastSavedRecordFilePath();
  if (record.empty()) return std::nullopt;
  FileError error;
  std::optional<std::string> text = Files::readText(record, &error);
  if (!text && !error.notFound) Log::error("[SaveLocationPersistentData] Cannot read the save record: " + error.message);
  if (text && text->empty()) return std::nullopt;
  return text;
}

constexpr std::string_view kRecentCheckKey = "sv_recentChk";

void setRecentCheck(std::string_view value) { Preferences::device().setString(kRecentCheckKey, value); }

}  // namespace

std::string SaveLocationPersistentData::isRecordedSaveMostRecentFile() {
  return Preferences::device().getString(kRecentCheckKey, "none");
}

fs::path SaveLocationPersistentData::GetFilePath(std::string_view name) {
  // Without a data folder there is nowhere to keep saves; never fall back to the working folder.
  const fs::path folder = Files::dataFolder();
  return folder.empty() ? fs::path() : folder / name;
}

fs::path SaveLocationPersistentData::GetSaveFilePath() { return GetFilePath(kSaveFileName); }

fs::path SaveLocationPersistentData::GetLastSavedRecordFilePath() { return GetFilePath(kRecordFileName); }

fs::path SaveLocationPersistentData::LastUpdatedFile(const fs::path& path) {
  return GetLastUpdatedFileInDirectory(path.parent_path(), path.filename().string());
}

void SaveLocationPersistentData::Initialise() {
  filePath_ = GetSaveFilePath();
  filePathDirectoryName_ = filePath_.parent_path();
  filePathFileName_ = filePath_.filename().string();
  Log::info("[SaveLocationPersistentData] Initialise - Save file location: [" + filePath_.string() + "] filename : [" +
            filePathFileName_ + "]");
}

void SaveLocationPersistentData::Terminate() { Log::info("[SaveLocationPersistentData] Terminate"); }

void SaveLocationPersistentData::SaveData(std::string_view text, Completion completion) {
  if (filePath_.empty()) {
    Log::error("[SaveLocationPersistentData] SaveData - No data folder on this platform; the save is not written");
    if (completion) completion();
    return;
  }
  fileIndex_ = fileIndex_ + 1 == kRotatingFiles ? 0 : fileIndex_ + 1;
  const fs::path target = filePath_.string() + ".2." + std::to_string(fileIndex_);
  Files::createFolder(filePathDirectoryName_);
  if (Files::replaceText(target, text)) {
    const fs::path record = GetLastSavedRecordFilePath();
    if (!Files::replaceText(record, target.string())) {
      Files::remove(record);
      Files::replaceText(record, target.string());
    }
  }
  if (completion) completion();
}

void SaveLocationPersistentData::LoadData(LoadCallback callback) {
  const fs::path path = GetLastUpdatedFileInDirectory(filePathDirectoryName_, filePathFileName_);
  std::optional<std::string> text;
  if (!path.empty()) {
    text = Files::readText(path);
    if (text && text->empty()) text.reset();
  }
  if (callback) callback(std::move(text));
}

std::int32_t SaveLocationPersistentData::GetSaveFileCount() {
  if (filePathDirectoryName_.empty()) return 0;
  std::int32_t count = 0;
  for (const fs::path& path : Files::listFiles(filePathDirectoryName_)) {
    if (isSaveCandidate(path, filePathFileName_)) ++count;
  }
  return count;
}

void SaveLocationPersistentData::DeleteLastUpdatedFile() {
  const fs::path path = GetLastUpdatedFileInDirectory(filePathDirectoryName_, filePathFileName_);
  if (path.empty()) return;
  const fs::path corrupt = path.string() + std::string(kCorruptSuffix);
  Files::remove(corrupt);
  Files::move(path, corrupt);
  Files::remove(GetLastSavedRecordFilePath());
}

fs::path SaveLocationPersistentData::GetFileWithMostRecentLocalWriteTime(const std::vector<fs::path>& paths,
                                                                         std::string_view namePrefix) {
  fs::path best;
  Files::WriteTime bestTime = Files::WriteTime::min();
  for (const fs::path& path : paths) {
    if (!isSaveCandidate(path, namePrefix)) continue;
    FileError error;
    const std::optional<Files::WriteTime> time = Files::writeTime(path, &error);
    if (!time) {
      KDebug::LogError("[SaveLocationPersistentData] GetFileWithMostRecentLocalWriteTime() encountered exception: " +
                       error.message);
      continue;
    }
    if (*time > bestTime) {
      bestTime = *time;
      best = path;
    }
  }
  return best;
}

fs::path SaveLocationPersistentData::GetLastUpdatedFileInDirectory(const fs::path& folder,
                                                                   std::string_view namePrefix) {
  if (folder.empty()) return {};
  const std::vector<fs::path> files = Files::listFiles(folder);
  const std::optional<std::string> record = readRecord();
  const fs::path newest = GetFileWithMostRecentLocalWriteTime(files, namePrefix);
  const std::string recordedName = record ? fs::path(*record).filename().string() : std::string();
  if (recordedName.empty()) return newest;
  for (const fs::path& path : files) {
    // Only a save candidate may be picked: a damaged record must not send another file to ".corrupt".
    if (!isSaveCandidate(path, namePrefix) || !endsWith(path.string(), recordedName)) continue;
    setRecentCheck(equalsIgnoringCase(path.string(), newest.string()) ? "y" : "n");
    return path;
  }
  return newest;
}

void SaveLocationPersistentData::DumpAllSaveFiles(DumpCallback callback) {
  if (callback) callback(SaveFileDumpReader::dumpAll());
}

}  // namespace carom
