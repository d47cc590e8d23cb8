/*
 * Resolves art references by loading the named bundle on first need and keeping its parsed SVG
 * documents. Failures are remembered as well, so repeated requests stay cheap.
 */
#include "meta/map/MapArt.h"

#include "engine/assets/AssetProxy.h"
#include "engine/assets/BundleName.h"
#include "engine/logging/KDebug.h"

namespace carom {

const SvgDocument* MapArt::find(const std::string& reference) {
  // A known entry may hold nullptr from an earlier failure, which is returned without a second
  // log.
  if (const auto known = documents_.find(reference); known != documents_.end()) return known->second.get();
  const auto slash = reference.find('/');
  const std::string bundleName = reference.substr(0, slash);
  // "forest/tree" names bundle "forest". Without a slash, with a name isSafe rejects, or with a
  // bundle already tried, no load happens.
  if (slash != std::string::npos && BundleName::isSafe(bundleName) && !loadedBundles_.count(bundleName)) {
    loadBundle(bundleName);
    if (const auto loaded = documents_.find(reference); loaded != documents_.end()) return loaded->second.get();
  }
  KDebug::LogError("[MapArt] No art " + reference);
  documents_.emplace(reference, nullptr);
  return nullptr;
}

void MapArt::loadBundle(const std::string& bundleName) {
  // Marked before loading, so a bundle that fails is not tried again for its other references.
  loadedBundles_[bundleName] = true;
  const auto bundle = AssetProxy::loadBundle(bundleName, true);
  if (!bundle) return;
  for (const auto& asset : bundle->assets()) {
    if (asset.type != "svg") continue;
    const std::string reference = bundleName + "/" + asset.name;
    documents_[reference] = SvgDocument::fromText(reference, std::string(asset.bytes.begin(), asset.bytes.end()));
  }
}

}  // namespace carom
