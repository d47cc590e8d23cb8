#include "engine/storage/SaveLocationPersistentData.h"

#include "engine/files/SystemHelper.h"
#include "engine/logging/KDebug.h"
#include "engine/storage/SaveFileDumpReader.h"
#include "engine/text/StringExtensions.h"
#include "platform/device/Preferences.h"
#include "platform/files/FileWriter.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

constexpr std::string_view kRecentCheckKey = "sv_recentChk";

// A file a load may use: named after the save file and not set aside. The record file, the
// scratch files of a replace and anything else in the folder never qualify.
bool isSaveCandidate(std::string_view path, std::string_view namePrefix, const std::set<std::string>& passedOver) {
  const std::string name = SystemHelper::GetFileNameSafe(path);
  return name.find(namePrefix) != std::string::npos &&
         !StringExtensions::EndsWithFast(name, SaveLocationPersistentData::kCorruptSuffix) &&
         !passedOver.contains(std::string(path));
}

// A save folder that is not there (yet) holds no saves: nothing to report on every lookup.
std::vector<std::string> listSaveFolder(std::string_view folder) {
  if (!Files::isFolder(std::filesystem::path(folder))) return {};
  return SystemHelper::getFiles(folder);
}

void setRecentCheck(std::string_view value) { Preferences::device().setString(kRecentCheckKey, value); }

Files::Bytes bytesOf(std::string_view text) { return Files::Bytes(text.begin(), text.end()); }

// Holds a flag up while it lives, whatever ends its scope.
class RaisedFlag {
 public:
  explicit RaisedFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~RaisedFlag() { flag_ = false; }
  RaisedFlag(const RaisedFlag&) = delete;
  RaisedFlag& operator=(const RaisedFlag&) = delete;

 private:
  bool& flag_;
};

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
  const std::string folder = SystemHelper::GetDirectoryNameSafe(path);
  if (!folder.empty()) FileWriter::shared().waitFor(folder);
  return GetLastUpdatedFileInDirectory(folder, SystemHelper::GetFileNameSafe(path));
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
  if (filePath_.empty()) {
    // Never write relative to the working folder.
    reportWrite(false, "no documents folder on this platform");
    if (completion) completion();
    return;
  }
  const std::string target = filePath_ + ".2." + std::to_string(fileIndex_);
  const std::string record = GetLastSavedRecordFilePath();
  // One job: the record is written only once the save it names is on disk.
  FileWriter::shared().replace(
      {{target, bytesOf(text)}, {record, bytesOf(target)}},
      [this, alive = std::weak_ptr<void>(alive_), record, completion = std::move(completion)](
          const FileWriter::Result& result) {
        if (alive.expired()) return;
        reportWrite(result.filesWritten > 0, result.error.message);
        if (result.filesWritten == 1) {
          // A record left naming an older copy would load that copy; without one the newest file loads.
          Log::error("[SaveLocationPersistentData] The record of the newest save could not be written to " + record +
                     ": " + result.error.message);
          SystemHelper::deleteFileAtPath(record);
        }
        // The save's own check reads it back from disk, where it (or a newer save) is: no wait.
        const RaisedFlag readingBack(readingBack_);
        if (completion) completion();
      });
}

// A full disk or a read-only folder fails every save the same way: one line says so, and one
// more when saving works again.
void SaveLocationPersistentData::reportWrite(bool written, std::string_view why) {
  if (written == !writesFailing_) return;
  writesFailing_ = !written;
  if (written) {
    Log::info("[SaveLocationPersistentData] Saves are written to " + filePathDirectoryName_ + " again");
  } else {
    Log::error("[SaveLocationPersistentData] Saves cannot be written to " +
               (filePathDirectoryName_.empty() ? std::string("any folder") : filePathDirectoryName_) + ": " +
               std::string(why) + ". The game goes on and tries again at each save; this is logged once.");
  }
}

void SaveLocationPersistentData::waitForQueuedSaves() const {
  if (!readingBack_ && !filePathDirectoryName_.empty()) FileWriter::shared().waitFor(filePathDirectoryName_);
}

std::string SaveLocationPersistentData::lastUpdatedFile() const {
  waitForQueuedSaves();
  return GetLastUpdatedFileInDirectory(filePathDirectoryName_, filePathFileName_, passedOver_);
}

void SaveLocationPersistentData::LoadData(LoadCallback callback) {
  const std::string path = lastUpdatedFile();
  std::optional<std::string> text = path.empty() ? std::nullopt : SystemHelper::stringWithContentsOfFile(path);
  if (callback) callback(std::move(text));
}

std::int32_t SaveLocationPersistentData::GetSaveFileCount() {
  if (filePathDirectoryName_.empty()) return 0;
  waitForQueuedSaves();
  std::int32_t count = 0;
  for (const std::string& path : listSaveFolder(filePathDirectoryName_)) {
    if (isSaveCandidate(path, filePathFileName_, passedOver_)) ++count;
  }
  return count;
}

std::string SaveLocationPersistentData::DeleteLastUpdatedFile() {
  const std::string path = lastUpdatedFile();
  if (path.empty()) return {};
  const std::string setAside = path + std::string(kCorruptSuffix);
  const bool moved = SystemHelper::moveFile(path, setAside);
  SystemHelper::deleteFileAtPath(GetLastSavedRecordFilePath());
  if (moved) return SystemHelper::GetFileNameSafe(setAside);
  // Loading it again would fail again, and the older copies behind it may be intact.
  passedOver_.insert(path);
  return SystemHelper::GetFileNameSafe(path) + " (could not be moved, left in place)";
}

std::string SaveLocationPersistentData::GetFileWithMostRecentLocalWriteTime(const std::vector<std::string>& paths,
                                                                            std::string_view namePrefix,
                                                                            const std::set<std::string>& passedOver) {
  std::string best;
  Files::WriteTime bestTime = Files::WriteTime::min();
  for (const std::string& path : paths) {
    if (!isSaveCandidate(path, namePrefix, passedOver)) continue;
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
                                                                      std::string_view namePrefix,
                                                                      const std::set<std::string>& passedOver) {
  if (folder.empty()) return {};
  const std::vector<std::string> files = listSaveFolder(folder);
  const std::string recordPath = GetLastSavedRecordFilePath();
  const std::optional<std::string> record =
      recordPath.empty() ? std::nullopt : SystemHelper::stringWithContentsOfFile(recordPath);
  const std::string newest = GetFileWithMostRecentLocalWriteTime(files, namePrefix, passedOver);
  const std::string recordedName = record ? SystemHelper::GetFileNameSafe(*record) : std::string();
  if (recordedName.empty()) return newest;
  for (const std::string& path : files) {
    // Only a save candidate may be picked: a damaged record must not send another file to ".corrupt".
    if (!isSaveCandidate(path, namePrefix, passedOver) || !StringExtensions::EndsWithFast(path, recordedName)) continue;
    setRecentCheck(SystemHelper::stringsMatch(path, newest) ? "y" : "n");
    return path;
  }
  return newest;
}

void SaveLocationPersistentData::DumpAllSaveFiles(DumpCallback callback) {
  waitForQueuedSaves();
  if (callback) callback(SaveFileDumpReader::dumpAll());
}

}  // namespace carom
