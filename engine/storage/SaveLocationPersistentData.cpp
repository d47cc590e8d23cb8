#include "engine/storage/SaveLocationPersistentData.h"

#include "engine/files/SystemHelper.h"
#include "engine/logging/KDebug.h"
#include "engine/storage/SaveFileDumpReader.h"
#include "engine/text/StringExtensions.h"
#include "platform/device/Preferences.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

constexpr std::string_view kRecentCheckKey = "sv_recentChk";

// A file a load may use: named after the save file and not set aside. The record file, the
// scratch files of a replace and anything else in the folder never qualify.
bool isSaveCandidate(std::string_view path, std::string_view namePrefix) {
  const std::string name = SystemHelper::GetFileNameSafe(path);
  return name.find(namePrefix) != std::string::npos &&
         !StringExtensions::EndsWithFast(name, SaveLocationPersistentData::kCorruptSuffix);
}

void setRecentCheck(std::string_view value) { Preferences::device().setString(kRecentCheckKey, value); }

}  // namespace

std::string SaveLocationPersistentData::isRecordedSaveMostRecentFile() {
  return Preferences::device().getString(kRecentCheckKey, "none");
}

std::string SaveLocationPersistentData::GetFilePath(std::string_view name) {
  return SystemHelper::documentFilePath(name).value_or(std::string());
}

std::string SaveLocationPersistentData::GetSaveFilePath() { return GetFilePath(kSaveFileName); }

std::string SaveLocationPersistentData::GetLastSavedRecordFilePath() { return GetFilePath(kRecordFileName); }

std::string SaveLocationPersistentData::LastUpdatedFile(std::string_view path) {
  return GetLastUpdatedFileInDirectory(SystemHelper::GetDirectoryNameSafe(path), SystemHelper::GetFileNameSafe(path));
}

void SaveLocationPersistentData::Initialise() {
  filePath_ = GetSaveFilePath();
  filePathDirectoryName_ = SystemHelper::GetDirectoryNameSafe(filePath_);
  filePathFileName_ = SystemHelper::GetFileNameSafe(filePath_);
  Log::info("[SaveLocationPersistentData] Initialise - Save file location: [" + filePath_ + "] filename : [" +
            filePathFileName_ + "]");
}

void SaveLocationPersistentData::Terminate() { Log::info("[SaveLocationPersistentData] Terminate"); }

void SaveLocationPersistentData::SaveData(std::string_view text, Completion completion) {
  fileIndex_ = fileIndex_ + 1 == kRotatingFiles ? 0 : fileIndex_ + 1;
  const std::string target = filePath_ + ".2." + std::to_string(fileIndex_);
  if (filePath_.empty()) {
    // Never write relative to the working folder.
    Log::error("[SaveLocationPersistentData] SaveData - No documents folder on this platform; the save is not written");
  } else if (SystemHelper::saveStringToFile(text, target)) {
    const std::string record = GetLastSavedRecordFilePath();
    if (!SystemHelper::saveStringToFile(target, record)) {
      SystemHelper::deleteFileAtPath(record);
      SystemHelper::saveStringToFile(target, record);
    }
  }
  if (completion) completion();
}

void SaveLocationPersistentData::LoadData(LoadCallback callback) {
  const std::string path = GetLastUpdatedFileInDirectory(filePathDirectoryName_, filePathFileName_);
  std::optional<std::string> text = path.empty() ? std::nullopt : SystemHelper::stringWithContentsOfFile(path);
  if (callback) callback(std::move(text));
}

std::int32_t SaveLocationPersistentData::GetSaveFileCount() {
  if (filePathDirectoryName_.empty()) return 0;
  std::int32_t count = 0;
  for (const std::string& path : SystemHelper::getFiles(filePathDirectoryName_)) {
    if (isSaveCandidate(path, filePathFileName_)) ++count;
  }
  return count;
}

void SaveLocationPersistentData::DeleteLastUpdatedFile() {
  const std::string path = GetLastUpdatedFileInDirectory(filePathDirectoryName_, filePathFileName_);
  if (path.empty()) return;
  SystemHelper::moveFile(path, path + std::string(kCorruptSuffix));
  SystemHelper::deleteFileAtPath(GetLastSavedRecordFilePath());
}

std::string SaveLocationPersistentData::GetFileWithMostRecentLocalWriteTime(const std::vector<std::string>& paths,
                                                                            std::string_view namePrefix) {
  std::string best;
  Files::WriteTime bestTime = Files::WriteTime::min();
  for (const std::string& path : paths) {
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

std::string SaveLocationPersistentData::GetLastUpdatedFileInDirectory(std::string_view folder,
                                                                      std::string_view namePrefix) {
  if (folder.empty()) return {};
  const std::vector<std::string> files = SystemHelper::getFiles(folder);
  const std::string recordPath = GetLastSavedRecordFilePath();
  const std::optional<std::string> record =
      recordPath.empty() ? std::nullopt : SystemHelper::stringWithContentsOfFile(recordPath);
  const std::string newest = GetFileWithMostRecentLocalWriteTime(files, namePrefix);
  const std::string recordedName = record ? SystemHelper::GetFileNameSafe(*record) : std::string();
  if (recordedName.empty()) return newest;
  for (const std::string& path : files) {
    // Only a save candidate may be picked: a damaged record must not send another file to ".corrupt".
    if (!isSaveCandidate(path, namePrefix) || !StringExtensions::EndsWithFast(path, recordedName)) continue;
    setRecentCheck(SystemHelper::stringsMatch(path, newest) ? "y" : "n");
    return path;
  }
  return newest;
}

void SaveLocationPersistentData::DumpAllSaveFiles(DumpCallback callback) {
  if (callback) callback(SaveFileDumpReader::dumpAll());
}

}  // namespace carom
