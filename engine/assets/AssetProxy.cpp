#include "engine/assets/AssetProxy.h"

#include "engine/assets/BundleName.h"
#include "engine/logging/KDebug.h"
#include "engine/text/StringExtensions.h"
#include "platform/files/Files.h"

namespace carom {
namespace {

constexpr const char* kManifestBundle = "AssetBundles";
constexpr const char* kManifestAsset = "AssetBundleManifest";

std::string bundleNameFor(const std::string& guid) { return "asset-proxy-" + guid; }

}  // namespace

AssetProxy::Cache& AssetProxy::cache() {
  static Cache shared = [] {
    Cache fresh;
    fresh.loadingAssetBundles.reserve(64);
    fresh.loadedAssetBundles.reserve(64);
    fresh.assetQueue.reserve(64);
    return fresh;
  }();
  return shared;
}

void AssetProxy::clearCaches() {
  Cache& state = cache();
  state.manifest.reset();
  state.loadingAssetBundles.clear();
  state.loadedAssetBundles.clear();
  state.assetQueue.clear();
}

bool AssetProxy::AssetBundlesRequireDownload() {
  return StringExtensions::StartsWithFast(Files::contentFolder().string(), "http");
}

std::string AssetProxy::bundlePath(const std::string& name) {
  return Files::contentFolder().string() + "/AssetBundles/" + name;
}

void AssetProxy::keepBundle(const std::string& name, std::shared_ptr<ContentBundle> bundle) {
  if (!bundle && AssetBundlesRequireDownload()) return;
  cache().loadedAssetBundles[name] = std::move(bundle);
}

void AssetProxy::unloadBundle(const std::shared_ptr<ContentBundle>& bundle) {
  if (!bundle) return;
  bundle->unload();
  // An unloaded bundle is no longer kept: a later load reads it again.
  auto& kept = cache().loadedAssetBundles;
  if (auto found = kept.find(bundle->name()); found != kept.end() && found->second == bundle) kept.erase(found);
}

std::shared_ptr<ContentBundle> AssetProxy::downloadBundle(const std::string& name, const std::string& path) {
  KDebug::LogWarning(
      "[AssetProxy] Synchronous downloading of an AssetBundle from the web is not recommended. You should try and "
      "change to Async methods if possible.");
  const bool isManifest = name == kManifestBundle;
  const std::shared_ptr<AssetBundleManifest>& manifest = cache().manifest;
  WebBundleFetch fetch(name, path, manifest ? manifest->entry(name) : nullptr, !isManifest);
  fetch.finish();
  if (!fetch.bundle()) {
    KDebug::LogError("[AssetProxy] Failed to download AssetBundle from URL: " + path + " - Got exception: " + fetch.error());
  }
  return fetch.bundle();
}

std::shared_ptr<ContentBundle> AssetProxy::loadBundle(const std::string& name, bool throwErrorOnFail) {
  const auto& kept = cache().loadedAssetBundles;
  if (auto found = kept.find(name); found != kept.end()) return found->second;
  const std::string path = bundlePath(name);
  std::shared_ptr<ContentBundle> bundle;
  if (!BundleName::isSafe(name)) {
    KDebug::LogError("[AssetProxy] Refusing the unsafe bundle name '" + name + "'");
  } else if (AssetBundlesRequireDownload()) {
    if (StringExtensions::StartsWithFast(path, "https://")) {
      bundle = downloadBundle(name, path);
    } else {
      KDebug::LogError("[AssetProxy] Content bundles are only downloaded over https, not from: " + path);
    }
  } else {
    std::string error;
    bundle = ContentBundle::readFolder(name, path, error);
  }
  if (!bundle && throwErrorOnFail) KDebug::LogError("[AssetProxy] Failed to load AssetBundle from path: " + path);
  return bundle;
}

void AssetProxy::loadManifestSync() {
  Cache& state = cache();
  if (state.manifest) return;
  std::shared_ptr<ContentBundle> bundle = loadBundle(kManifestBundle, true);
  keepBundle(kManifestBundle, bundle);
  if (!bundle) return;
  for (const BundleAsset& asset : bundle->assets()) {
    if (asset.name == kManifestAsset) state.manifest = AssetBundleManifest::fromBundleAsset(asset);
  }
}

std::shared_ptr<void> AssetProxy::loadAsset(const Decoder& decode, const char* typeName,
                                            bool unloadAssetBundleOnSuccess) const {
  if (assetGUID.empty()) {
    KDebug::LogError("[AssetProxy] Asset GUID is null or empty");
    return nullptr;
  }
  const std::string name = bundleNameFor(assetGUID);
  // Downloads are checked against the manifest, so in web mode it comes first.
  if (AssetBundlesRequireDownload()) loadManifestSync();
  std::shared_ptr<ContentBundle> bundle = loadBundle(name, true);
  if (!bundle) return nullptr;
  loadManifestSync();

  Cache& state = cache();
  if (state.manifest) {
    for (const std::string& dependency : state.manifest->GetAllDependencies(name)) {
      if (!state.loadedAssetBundles.contains(dependency)) keepBundle(dependency, loadBundle(dependency, true));
    }
  }

  if (bundle->assets().size() != 1) {
    KDebug::LogError("[AssetProxy] Was unable to get any assets from the Asset Bundle with GUID '" + assetGUID + "'");
    unloadBundle(bundle);
    return nullptr;
  }
  std::shared_ptr<void> asset = decode(bundle->assets().front());
  if (!asset) {
    KDebug::LogError(std::string("[AssetProxy] Failed to load asset of type '") + typeName + "' from GUID '" + assetGUID + "'");
    unloadBundle(bundle);
    return nullptr;
  }
  if (unloadAssetBundleOnSuccess) {
    unloadBundle(bundle);
  } else {
    state.loadedAssetBundles[name] = bundle;
  }
  return asset;
}

}  // namespace carom
