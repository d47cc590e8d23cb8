#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/DownloadedTexture.h"

namespace carom {

// A cached profile picture: one JPEG per user in the data folder, named user id + "_profile.jpg".
// Ids come from the network, so one that is not plain letters, digits, "_", "-" and "." (or holds
// "..") is named by its hash instead, and the path never leaves the data folder.
class ProfilePictureFile {
 public:
  static constexpr const char* kSuffix = "_profile.jpg";
  static constexpr int kJpegQuality = 90;

  // The file name for an id; none for an empty id.
  static std::optional<std::string> fileNameFor(const std::string& userId);
  static std::optional<std::filesystem::path> pathFor(const std::string& userId);
  // The picture, when the file can be read as one.
  static std::shared_ptr<const DownloadedTexture> read(const std::filesystem::path& path);
  // Writes the picture as JPEG, replacing the file.
  static bool write(const DownloadedTexture& picture, const std::filesystem::path& path);
  // How many days ago the file was written, on the game clock.
  static std::optional<double> ageInDays(const std::filesystem::path& path);
};

}  // namespace carom
