#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/BundleAsset.h"

namespace carom {

// The dependency manifest, the one asset of the bundle "AssetBundles": for every bundle, the
// bundles it depends on and the SHA-256 of each of its files. Written by scripts/bundle-manifest.cmake.
class AssetBundleManifest {
 public:
  static constexpr const char* kTypeName = "AssetBundleManifest";

  struct Entry {
    std::vector<std::string> dependencies;
    std::map<std::string, std::string> sha256;  // file name to hex digest
  };

  // The manifest in a "manifest" asset; none when it is not one or does not parse (logged).
  static std::shared_ptr<AssetBundleManifest> fromBundleAsset(const BundleAsset& asset);
  static std::shared_ptr<AssetBundleManifest> parse(const std::string& text, std::string& error);

  // Every bundle the named one needs, directly or through others, each once, nearest first.
  std::vector<std::string> GetAllDependencies(const std::string& bundle) const;
  std::vector<std::string> GetAllAssetBundles() const;
  const Entry* entry(const std::string& bundle) const;

 private:
  std::map<std::string, Entry> bundles_;
};

}  // namespace carom
