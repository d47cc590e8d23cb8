#pragma once

#include <string>
#include <vector>

#include "engine/storage/SaveFileDump.h"

namespace carom {

// Collects the save-related files of the documents folder for a support report.
class SaveFileDumpReader {
 public:
  // Every existing file of: the device preference store (credentials and tokens left out),
  // "rec.dmp", then per index 0 to 4 the save file and its ".online", ".corrupt" and
  // ".online.corrupt" forms.
  static std::vector<SaveFileDump> dumpAll();
  // One file as it is on disk; `Data` empty with the reason in `ReadError` when it reads as nothing.
  static SaveFileDump dumpFile(const std::string& path);
  // The preference store's file with its credential and token keys left out of `Data`.
  static SaveFileDump dumpPreferences(const std::string& path);
};

}  // namespace carom
