/*
 * Builds a temporary content folder for asset tests and points the game at it for as long as the
 * fixture lives. Tests first add their bundles and then have the manifest written, since the
 * manifest describes the folder as it is at that moment. The content folder setting, the bundle
 * caches and the log level are global, so the constructor sets them and the destructor puts them
 * back.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetProxy.h"
#include "engine/logging/KDebug.h"
#include "platform/files/Files.h"

namespace carom {

// A content folder in a temporary place, made of bundles written by the test, with its manifest
// written by the game's own build step.
class BundleFixture {
 public:
  // The file is both the name listed in the bundle's metadata and the name under which the content
  // is written.
  struct Asset {
    std::string name, type, file, content;
  };

  BundleFixture() {
    folder_ = std::filesystem::temp_directory_path() / ("carom-bundles-" + Files::scratchName());
    std::filesystem::create_directories(folder_ / "AssetBundles");
    Files::setContentFolder(folder_);
    // Bundles kept by an earlier test could otherwise answer for ids that this test uses again.
    AssetProxy::clearCaches();
    KDebug::SetLogLevel(KDebug::LogLevel::All);
  }
  ~BundleFixture() {
    KDebug::SetLogLevel(KDebug::LogLevel::None);
    AssetProxy::clearCaches();
    Files::setContentFolder({});
    std::filesystem::remove_all(folder_);
  }

  // The bundle "asset-proxy-" + id holding the assets, depending on the bundles of the given ids.
  void addBundle(const std::string& id, const std::vector<Asset>& assets,
                 const std::vector<std::string>& dependsOn = {}) {
    const std::filesystem::path bundle = bundleFolder(id);
    std::filesystem::create_directories(bundle);
    std::string metadata = "{\"dependencies\": [";
    // Commas go in front of every entry but the first: the ids x and y become "asset-proxy-x",
    // "asset-proxy-y".
    for (std::size_t i = 0; i < dependsOn.size(); ++i)
      metadata += (i ? ", \"" : "\"") + ("asset-proxy-" + dependsOn[i]) + "\"";
    metadata += "], \"assets\": [";
    for (std::size_t i = 0; i < assets.size(); ++i) {
      const Asset& asset = assets[i];
      metadata += (i ? ", " : "") + ("{\"name\": \"" + asset.name + "\", \"type\": \"" + asset.type +
                                     "\", \"file\": \"" + asset.file + "\"}");
      Files::writeText(bundle / asset.file, asset.content);
    }
    Files::writeText(bundle / "bundle.json", metadata + "]}");
  }
  void addText(const std::string& id, const std::string& text, const std::vector<std::string>& dependsOn = {}) {
    addBundle(id, {{"Text " + id, "text", "text.txt", text}}, dependsOn);
  }

  // Runs scripts/bundle-manifest.cmake over the folder.
  void writeManifest() const {
    const std::string script = std::string(CAROM_ASSETS) + "/../scripts/bundle-manifest.cmake";
    const std::string command = "cmake -DCONTENT=" + folder_.string() + " -P " + script;
    // Needs cmake on the path. A failing script throws, so a test does not carry on with a missing
    // or stale manifest.
    if (std::system(command.c_str()) != 0) throw std::runtime_error("bundle-manifest failed");
  }

  std::filesystem::path bundleFolder(const std::string& id) const {
    return folder_ / "AssetBundles" / ("asset-proxy-" + id);
  }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace carom
