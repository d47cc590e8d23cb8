#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/SaveLocation.h"

namespace carom {

// Five rotating save files "core.dmp.2.0" to "core.dmp.2.4" in the documents folder, and
// "rec.dmp" naming the one written last, so a damaged newest file still leaves older copies to
// load. Paths are full path texts; empty when the platform has no documents folder. Saves are
// written by the shared FileWriter; a save's completion runs on a later frame, once it is on disk,
// and never after the location is gone. Loads, counts and dumps wait for the saves still being
// written, except the reads back inside a save's completion.
class SaveLocationPersistentData final : public SaveLocation {
 public:
  static constexpr std::string_view kSaveFileName = "core.dmp";
  static constexpr std::string_view kRecordFileName = "rec.dmp";
  static constexpr std::string_view kCorruptSuffix = ".corrupt";
  static constexpr int kRotatingFiles = 5;

  void Initialise() override;
  void Terminate() override;
  void Update() override {}
  void SaveData(std::string_view text, Completion completion) override;
  void LoadData(LoadCallback callback) override;
  std::int32_t GetSaveFileCount() override;
  std::string DeleteLastUpdatedFile() override;
  void DumpAllSaveFiles(DumpCallback callback) override;

  // The save file a load uses: the one "rec.dmp" names, else the newest by write time; never one
  // of `passedOver`. Reads the folder as it is: saves still queued are not waited for.
  static std::string GetLastUpdatedFileInDirectory(std::string_view folder, std::string_view namePrefix,
                                                   const std::set<std::string>& passedOver = {});
  // The save candidate with the latest write time (compared in UTC); the earlier one in `paths`
  // on a tie; empty when none qualifies.
  static std::string GetFileWithMostRecentLocalWriteTime(const std::vector<std::string>& paths,
                                                         std::string_view namePrefix,
                                                         const std::set<std::string>& passedOver = {});
  static std::string GetSaveFilePath();
  static std::string GetLastSavedRecordFilePath();
  static std::string GetFilePath(std::string_view name);
  static std::string LastUpdatedFile(std::string_view path);
  // "y" when the record named the newest file at the last lookup, "n" when another, else "none".
  static std::string isRecordedSaveMostRecentFile();

 private:
  // A read sees every save queued before it, except inside a save's completion.
  void waitForQueuedSaves() const;
  std::string lastUpdatedFile() const;
  void reportWrite(bool written, std::string_view why);

  std::string filePath_;
  std::string filePathDirectoryName_;
  std::string filePathFileName_;
  int fileIndex_ = 0;
  // Damaged copies that could not be set aside (a read-only file): never loaded again this run.
  std::set<std::string> passedOver_;
  // Saves are failing to reach the folder; said once, until a write works again.
  bool writesFailing_ = false;
  // Its expiry drops the completions of saves still being written.
  std::shared_ptr<int> alive_ = std::make_shared<int>();
  bool readingBack_ = false;
};

}  // namespace carom
