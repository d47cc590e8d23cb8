#pragma once

#include <filesystem>

#include "platform/device/Preferences.h"
#include "platform/files/Files.h"

namespace carom {

// Points the data folder at a fresh temporary folder for the lifetime of the object.
class TempDataFolder {
 public:
  TempDataFolder() : path_(std::filesystem::temp_directory_path() / ("carom-storage-" + Files::scratchName())) {
    std::filesystem::create_directories(path_);
    Files::setDataFolder(path_);
  }
  ~TempDataFolder() {
    Files::setDataFolder({});
    Preferences::discardDevice();  // so no later save of the device store recreates the folder
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace carom
