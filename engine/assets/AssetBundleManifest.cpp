/*
 * Reads the bundle manifest from JSON and answers questions about its dependencies.
 * fromBundleAsset checks the asset's type and passes its bytes to parse, which fills the map of
 * entries or refuses the manifest as a whole. The lookups then work on that map alone.
 */
#include "engine/assets/AssetBundleManifest.h"

#include <algorithm>
#include <deque>
#include <nlohmann/json.hpp>

#include "engine/assets/BundleName.h"
#include "engine/logging/KDebug.h"

namespace carom {

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::fromBundleAsset(const BundleAsset& asset) {
  if (asset.type != "manifest") return nullptr;
  std::string error;
  auto manifest = parse(std::string(asset.bytes.begin(), asset.bytes.end()), error);
  if (!manifest) KDebug::LogError("[AssetProxy] The bundle manifest does not read: " + error);
  return manifest;
}

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::parse(const std::string& text, std::string& error) {
  auto manifest = std::make_shared<AssetBundleManifest>();
  try {
    const nlohmann::json json = nlohmann::json::parse(text);
    // items() refers into the parsed document, so json must be a named variable that outlives the
    // loop. A missing "bundles" key throws and ends in the catch below.
    for (const auto& [name, value] : json.at("bundles").items()) {
      Entry entry;
      // Both keys are optional; a bundle without them gets an empty list or map.
      if (value.contains("dependencies")) entry.dependencies = value.at("dependencies").get<std::vector<std::string>>();
      if (value.contains("sha256")) entry.sha256 = value.at("sha256").get<std::map<std::string, std::string>>();
      // Bundle and file names become paths and addresses: a manifest naming anything else is refused.
      std::vector<std::string> names{name};
      names.insert(names.end(), entry.dependencies.begin(), entry.dependencies.end());
      for (const auto& [file, digest] : entry.sha256) names.push_back(file);
      for (const std::string& named : names) {
        if (!BundleName::isSafe(named)) {
          error = "unsafe name '" + named + "' in bundle '" + name + "'";
          return nullptr;
        }
      }
      manifest->bundles_[name] = std::move(entry);
    }
  } catch (const nlohmann::json::exception& failure) {
    error = failure.what();
    return nullptr;
  }
  return manifest;
}

// Searches breadth first: if A needs B and C, and both need D, the result for A is B, C, D.
std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& bundle) const {
  std::vector<std::string> all;
  std::deque<std::string> pending{bundle};
  while (!pending.empty()) {
    const std::string next = pending.front();
    pending.pop_front();
    const Entry* found = entry(next);
    if (!found) continue;
    for (const std::string& dependency : found->dependencies) {
      // Skipping the bundle itself and names already listed also ends the search when bundles
      // depend on each other in a circle.
      if (dependency == bundle || std::find(all.begin(), all.end(), dependency) != all.end()) continue;
      // A dependency without an entry of its own is still listed; its own needs are simply
      // unknown.
      all.push_back(dependency);
      pending.push_back(dependency);
    }
  }
  return all;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : bundles_) names.push_back(name);
  return names;
}

// The pointer leads into this manifest's map, so it must not be used after the manifest is gone.
const AssetBundleManifest::Entry* AssetBundleManifest::entry(const std::string& bundle) const {
  const auto found = bundles_.find(bundle);
  return found == bundles_.end() ? nullptr : &found->second;
}

}  // namespace carom
