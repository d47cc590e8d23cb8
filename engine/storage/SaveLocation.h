#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/SaveFileDump.h"

namespace carom {

// Where a store puts its scrambled save text and reads it back. Texts cross this boundary as the
// bytes that go to disk (UTF-8, lone surrogates WTF-8 style). Callbacks may run before the call returns.
class SaveLocation {
 public:
  using Completion = std::function<void()>;
  using LoadCallback = std::function<void(std::optional<std::string> text)>;
  using DumpCallback = std::function<void(std::optional<std::vector<SaveFileDump>> dumps)>;

  virtual ~SaveLocation() = default;

  virtual void Initialise() = 0;
  virtual void Terminate() = 0;
  // Once per frame while the location is in use.
  virtual void Update() = 0;
  // Stores the text; `completion` runs when done, whether or not the write succeeded.
  virtual void SaveData(std::string_view text, Completion completion) = 0;
  // The newest stored text, or nothing.
  virtual void LoadData(LoadCallback callback) = 0;
  // How many stored copies a load may still use.
  virtual std::int32_t GetSaveFileCount() = 0;
  // Sets the copy that `LoadData` would return aside; a copy that cannot be moved is passed over
  // from then on. Answers how the log should name that copy, empty when there was none.
  virtual std::string DeleteLastUpdatedFile() = 0;
  virtual void DumpAllSaveFiles(DumpCallback callback) = 0;
};

}  // namespace carom
