/*
 * Stands in where a `SaveLocation` is needed but nothing should be kept: saves are dropped, and
 * loads and dumps answer with nothing.
 */
#pragma once

#include "engine/storage/SaveLocation.h"

namespace carom {

// A location that stores nothing.
class SaveLocationNull final : public SaveLocation {
 public:
  void Initialise() override {}
  void Terminate() override {}
  void Update() override {}
  void SaveData(std::string_view text, Completion completion) override;
  void LoadData(LoadCallback callback) override;
  // Agrees with `LoadData`: no copy to try.
  std::int32_t GetSaveFileCount() override { return 0; }
  std::string DeleteLastUpdatedFile() override { return {}; }
  void DumpAllSaveFiles(DumpCallback callback) override;
};

}  // namespace carom
