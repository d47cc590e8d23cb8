/*
 * Runs each callback before the call returns, with no data, so a caller waiting on one still
 * proceeds.
 */
#include "engine/storage/SaveLocationNull.h"

namespace carom {

void SaveLocationNull::SaveData(std::string_view, Completion completion) {
  if (completion) completion();
}

void SaveLocationNull::LoadData(LoadCallback callback) {
  if (callback) callback(std::nullopt);
}

void SaveLocationNull::DumpAllSaveFiles(DumpCallback callback) {
  if (callback) callback(std::nullopt);
}

}  // namespace carom
