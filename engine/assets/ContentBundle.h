#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/BundleAsset.h"

namespace carom {

// A content bundle: a folder holding "bundle.json" (which names its assets, their kinds and files,
// and the bundles it depends on) and the assets' files. Loaded objects are made from it and outlive
// it; unloading drops the bytes it holds. Main thread only.
class ContentBundle {
 public:
  static constexpr const char* kMetadataFile = "bundle.json";
  // Reads a file of the bundle by name; nothing when it cannot be had.
  using FileSource = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& file)>;

  // The bundle made from its metadata and files, or none with the reason in `error`. Asset file
  // names are checked (BundleName) before they are asked for.
  static std::shared_ptr<ContentBundle> read(std::string name, const FileSource& files, std::string& error);
  // A bundle sent as one document: a "bundle.json" whose assets carry their content as "text"
  // instead of naming a file.
  static std::shared_ptr<ContentBundle> readPacked(std::string name, const std::vector<std::uint8_t>& document,
                                                   std::string& error);
  // The bundle in a folder on disk.
  static std::shared_ptr<ContentBundle> readFolder(std::string name, const std::filesystem::path& folder,
                                                   std::string& error);

  const std::string& name() const { return name_; }
  const std::vector<BundleAsset>& assets() const { return assets_; }
  // Drops the assets' bytes; objects already made from them stay.
  void unload();

 private:
  static std::shared_ptr<ContentBundle> parse(std::string name, const FileSource& files, bool packed,
                                              std::string& error);

  std::string name_;
  std::vector<BundleAsset> assets_;
};

}  // namespace carom
