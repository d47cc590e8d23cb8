/*
 * Loads the asset behind a GUID from a bundle of its own, either at once (loadAsset) or in a
 * routine on the shared AnimationHelper (loadAssetAsync, runAsyncLoad). Both ways read the asset's
 * bundle, then the manifest, then the dependencies it lists, and decode last; in web mode the
 * manifest moves to the front. They meet in the static Cache, so a bundle kept by one is found by
 * the other. Asynchronous callers wait in assetQueue, and deliver empties the list for a GUID when
 * its load ends, with or without an asset.
 */
#include "engine/assets/AssetProxy.h"

#include "engine/assets/BundleName.h"
#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/text/StringExtensions.h"
#include "platform/files/Files.h"

namespace carom {
namespace {

// This bundle is loaded without a manifest entry, because the entries are read from it.
// LoadAssetBundleYieldInstruction repeats the literal, so the two must change together.
constexpr const char* kManifestBundle = "AssetBundles";
constexpr const char* kManifestAsset = "AssetBundleManifest";

// The GUID "ab12" gives "asset-proxy-ab12". The prefix takes 12 of the 128 characters BundleName
// allows, which leaves 116 for the GUID.
std::string bundleNameFor(const std::string& guid) { return "asset-proxy-" + guid; }

}  // namespace

// Built on first use and shared from then on; callers hold the reference across frames. The
// reserved 64 entries put off rehashing and are no upper limit.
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

// Callbacks still waiting are dropped uncalled, and a load still running then finds no list in
// deliver.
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

// A none stored in file mode marks the name as tried: loadBundle returns it without reading the
// disk again, and the dependency loops skip it.
void AssetProxy::keepBundle(const std::string& name, std::shared_ptr<ContentBundle> bundle) {
  if (!bundle && AssetBundlesRequireDownload()) return;
  cache().loadedAssetBundles[name] = std::move(bundle);
}

void AssetProxy::unloadBundle(const std::shared_ptr<ContentBundle>& bundle) {
  if (!bundle) return;
  bundle->unload();
  // An unloaded bundle is no longer kept: a later load reads it again.
  auto& kept = cache().loadedAssetBundles;
  // The pointer is compared as well as the name, since another load may have kept a different
  // bundle under this name, and that one still has its bytes.
  if (auto found = kept.find(bundle->name()); found != kept.end() && found->second == bundle) kept.erase(found);
}

std::shared_ptr<ContentBundle> AssetProxy::downloadBundle(const std::string& name, const std::string& path) {
  KDebug::LogWarning(
      "[AssetProxy] Synchronous downloading of an AssetBundle from the web is not recommended. You should try and "
      "change to Async methods if possible.");
  // The manifest bundle is exempt from the hash check, as its download is what supplies the
  // hashes. For another bundle without an entry, the fetch fails before it sends a request.
  const bool isManifest = name == kManifestBundle;
  const std::shared_ptr<AssetBundleManifest>& manifest = cache().manifest;
  WebBundleFetch fetch(name, path, manifest ? manifest->entry(name) : nullptr, !isManifest);
  fetch.finish();
  if (!fetch.bundle()) {
    KDebug::LogError("[AssetProxy] Failed to download AssetBundle from URL: " + path +
                     " - Got exception: " + fetch.error());
  }
  return fetch.bundle();
}

// Looks in the kept bundles first, then checks the name, then reads or downloads. Storing the
// result is left to the caller, who may want to unload it instead.
std::shared_ptr<ContentBundle> AssetProxy::loadBundle(const std::string& name, bool throwErrorOnFail) {
  const auto& kept = cache().loadedAssetBundles;
  // The entry found may be none, from an earlier failure; it is returned as it is, with no second
  // log line.
  if (auto found = kept.find(name); found != kept.end()) return found->second;
  const std::string path = bundlePath(name);
  std::shared_ptr<ContentBundle> bundle;
  // Names built from GUIDs and names listed in the manifest both arrive here, so the check stands
  // before disk and network access. Until then the path is just a string.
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
  // Without a manifest, later calls come this way again: in file mode they end quickly at the kept
  // bundle or kept none, in web mode a failed download is repeated.
  if (state.manifest) return;
  std::shared_ptr<ContentBundle> bundle = loadBundle(kManifestBundle, true);
  keepBundle(kManifestBundle, bundle);
  takeManifestFrom(bundle);
}

void AssetProxy::takeManifestFrom(const std::shared_ptr<ContentBundle>& bundle) {
  if (!bundle) return;
  // The loop runs to the end, so with two assets of this name the later one counts.
  for (const BundleAsset& asset : bundle->assets()) {
    if (asset.name == kManifestAsset) cache().manifest = AssetBundleManifest::fromBundleAsset(asset);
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
  // In file mode the manifest waits until the asset's own bundle is there, so a missing asset
  // costs no manifest read. In web mode this returns at once if the call above succeeded.
  loadManifestSync();

  Cache& state = cache();
  if (state.manifest) {
    for (const std::string& dependency : state.manifest->GetAllDependencies(name)) {
      // A dependency that fails to load is logged but does not stop the asset. The result is
      // stored through keepBundle because loadBundle keeps nothing itself.
      if (!state.loadedAssetBundles.contains(dependency)) keepBundle(dependency, loadBundle(dependency, true));
    }
  }

  // A proxy bundle must hold exactly one asset: none and two are both refused, since nothing here
  // says which of two is meant.
  if (bundle->assets().size() != 1) {
    KDebug::LogError("[AssetProxy] Was unable to get any assets from the Asset Bundle with GUID '" + assetGUID + "'");
    unloadBundle(bundle);
    return nullptr;
  }
  // Decoding has to come before unloadBundle, which empties the bytes the decoder reads.
  std::shared_ptr<void> asset = decode(bundle->assets().front());
  if (!asset) {
    KDebug::LogError(std::string("[AssetProxy] Failed to load asset of type '") + typeName + "' from GUID '" +
                     assetGUID + "'");
    unloadBundle(bundle);
    return nullptr;
  }
  // Unloading also removes a bundle that was kept earlier, so the next load reads it afresh;
  // keeping it lets the next load skip the read.
  if (unloadAssetBundleOnSuccess) {
    unloadBundle(bundle);
  } else {
    state.loadedAssetBundles[name] = bundle;
  }
  return asset;
}

// Delivers none to the waiting callbacks when the load ends without delivering (its host went away).
struct AssetProxy::DeliveryGuard {
  std::string guid;
  bool delivered = false;
  // Runs when the routine's frame is destroyed, whether it was dropped while waiting or left by an
  // exception.
  ~DeliveryGuard() {
    if (!delivered) deliver(guid, Loaded{});
  }
};

void AssetProxy::loadAssetAsync(Decoder decode, const void* type, const char* typeName, bool unloadAssetBundleOnSuccess,
                                std::function<void(const Loaded&)> callback) const {
  if (assetGUID.empty()) {
    KDebug::LogError("[AssetProxy] Asset GUID is null or empty");
    callback(Loaded{});
    return;
  }
  auto& queue = cache().assetQueue;
  auto waiting = queue.find(assetGUID);
  // deliver leaves an empty list behind, so a running load is recognised by a non-empty list, not
  // by the entry's presence.
  if (waiting != queue.end() && !waiting->second.empty()) {
    KDebug::Log("[AssetProxy] Asset named " + assetName +
                " is already being loaded, so waiting for the previous load to finish");
    // The joining request's decoder, type and unload flag are not used; the first request's apply.
    // If the types differ, the tag check in LoadAssetAsync hands the joining caller none.
    waiting->second.push_back(std::move(callback));
    return;
  }
  if (waiting == queue.end()) {
    waiting = queue.emplace(assetGUID, std::vector<std::function<void(const Loaded&)>>{}).first;
    waiting->second.reserve(8);
  }
  // The callback must be queued before the routine starts, or a host that drops the routine at
  // once would leave it unanswered.
  waiting->second.push_back(std::move(callback));

  AnimationHelper* host = AnimationHelper::instance();
  if (!host) {
    KDebug::LogError("[AssetProxy] No AnimationHelper to host the load of '" + assetGUID + "'");
    // This also empties the list, so the next request starts a load instead of joining one that
    // does not exist.
    deliver(assetGUID, Loaded{});
    return;
  }
  // An inactive host drops the routine at once, and its guard delivers none.
  host->startRoutine(runAsyncLoad(assetGUID, std::move(decode), type, typeName, unloadAssetBundleOnSuccess));
}

std::shared_ptr<LoadAssetBundleYieldInstruction> AssetProxy::sharedBundleRequest(const std::string& name) {
  auto& loading = cache().loadingAssetBundles;
  // Finished requests stay in the map, so a later caller gets the result without a new load.
  if (auto found = loading.find(name); found != loading.end()) return found->second;
  auto request = std::make_shared<LoadAssetBundleYieldInstruction>(name, true);
  loading.emplace(name, request);
  return request;
}

// Each load that waited on the request calls this; a repeat stores the same bundle again and
// changes nothing.
void AssetProxy::keepSharedBundle(const std::string& name, const LoadAssetBundleYieldInstruction& request) {
  Cache& state = cache();
  keepBundle(name, request.assetBundle);
  // In web mode a failure may be transient: let the next request try again.
  if (!request.assetBundle && AssetBundlesRequireDownload()) state.loadingAssetBundles.erase(name);
  if (name == kManifestBundle && !state.manifest) takeManifestFrom(request.assetBundle);
}

// Strings and decoder are taken by value because the routine outlives the call that started it.
// The cache may change during a wait, so it is looked at again after each one.
Routine AssetProxy::runAsyncLoad(std::string guid, Decoder decode, const void* type, std::string typeName,
                                 bool unloadAssetBundleOnSuccess) {
  DeliveryGuard guard{guid};
  const std::string name = bundleNameFor(guid);
  Cache& state = cache();
  const bool web = AssetBundlesRequireDownload();
  // Downloads are checked against the manifest, so in web mode it comes first.
  if (web && !state.manifest) {
    const auto manifestRequest = sharedBundleRequest(kManifestBundle);
    co_await waitFor(manifestRequest);
    keepSharedBundle(kManifestBundle, *manifestRequest);
  }

  // Not a shared request: assetQueue already joins loads of this GUID, and a finished shared
  // request would go on handing out a bundle that may be unloaded below.
  auto request = std::make_shared<LoadAssetBundleYieldInstruction>(name, true);
  co_await waitFor(request);
  const std::shared_ptr<ContentBundle> bundle = request->assetBundle;
  if (!bundle) {
    // Marked before delivering, so the guard does not deliver a second time however the routine
    // ends from here.
    guard.delivered = true;
    deliver(guid, Loaded{});
    co_return;
  }
  if (!state.manifest) {
    const auto manifestRequest = sharedBundleRequest(kManifestBundle);
    co_await waitFor(manifestRequest);
    keepSharedBundle(kManifestBundle, *manifestRequest);
  }
  if (state.manifest) {
    // Holds the manifest through the waits below, during which clearCaches may drop the cache's
    // reference.
    const std::shared_ptr<AssetBundleManifest> manifest = state.manifest;
    for (const std::string& dependency : manifest->GetAllDependencies(name)) {
      if (state.loadedAssetBundles.contains(dependency)) continue;
      const auto dependencyRequest = sharedBundleRequest(dependency);
      co_await waitFor(dependencyRequest);
      keepSharedBundle(dependency, *dependencyRequest);
    }
  }

  if (bundle->assets().size() != 1) {
    KDebug::LogError("[AssetProxy] Was unable to get any assets from the Asset Bundle with GUID '" + guid + "'");
    unloadBundle(bundle);
    guard.delivered = true;
    deliver(guid, Loaded{});
    co_return;
  }
  std::shared_ptr<void> asset = decode(bundle->assets().front());
  if (!asset) {
    KDebug::LogError("[AssetProxy] Failed to load asset of type '" + typeName + "' from GUID '" + guid + "'");
    unloadBundle(bundle);
    guard.delivered = true;
    deliver(guid, Loaded{});
    co_return;
  }
  if (unloadAssetBundleOnSuccess) {
    unloadBundle(bundle);
  } else {
    state.loadedAssetBundles[name] = bundle;
  }
  // Puts success off by a frame even if no wait above took time. Requests made meanwhile still
  // join this load; if the host goes away now, they get none.
  co_await nextFrame();
  guard.delivered = true;
  deliver(guid, Loaded{std::move(asset), type});
}

void AssetProxy::deliver(const std::string& guid, const Loaded& loaded) {
  auto& queue = cache().assetQueue;
  auto waiting = queue.find(guid);
  if (waiting == queue.end()) {
    KDebug::Log("[AssetProxy] assetQueue doesn't have a list for: '" + guid + "'");
    return;
  }
  // Newest first; a callback may queue another request, which this loop then serves too.
  while (true) {
    // Looked up anew on each pass, because the last callback may have cleared the cache or added a
    // GUID, and a rehash invalidates the iterator.
    waiting = queue.find(guid);
    if (waiting == queue.end() || waiting->second.empty()) return;
    std::function<void(const Loaded&)> callback = std::move(waiting->second.back());
    // Removed before the call, since the callback may append to this list and a later pop would
    // take the new entry. With A and B waiting, B runs first; if B queues D, D runs next and A
    // last.
    waiting->second.pop_back();
    callback(loaded);
  }
}

}  // namespace carom
