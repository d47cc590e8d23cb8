#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/BundleAsset.h"
#include "engine/assets/ContentBundle.h"
#include "engine/assets/LoadAssetBundleYieldInstruction.h"
#include "platform/core/Routine.h"

namespace carom {

// A reference to one asset by id, loaded on demand from the content bundle "asset-proxy-" + id
// under "AssetBundles" in the content folder, together with the bundles it depends on. An asset
// class T provides kTypeName and static std::shared_ptr<T> fromBundleAsset(const BundleAsset&),
// none when the asset is not a T. Bundles and the manifest are cached for the process. When the
// content folder is a web address, bundles are downloaded over https and checked against the
// manifest. Main thread only.
class AssetProxy {
 public:
  std::string assetGUID;
  std::string assetName;

  AssetProxy() = default;
  AssetProxy(std::string guid, std::string name) : assetGUID(std::move(guid)), assetName(std::move(name)) {}

  const std::string& GetGUID() const { return assetGUID; }
  const std::string& GetName() const { return assetName; }
  bool HasAsset() const { return !assetGUID.empty(); }

  // True when the content folder is a web address.
  static bool AssetBundlesRequireDownload();

  // The asset now, or none (logged).
  template <class T>
  std::shared_ptr<T> LoadAsset(bool unloadAssetBundleOnSuccess) const {
    return std::static_pointer_cast<T>(loadAsset(decoderFor<T>(), T::kTypeName, unloadAssetBundleOnSuccess));
  }

  // Loads on the shared AnimationHelper and calls back with the asset as T, or none, from a later
  // frame. Requests for an asset already loading join that load; callbacks run newest first. If the
  // host goes away first, every waiting callback receives none.
  template <class T>
  void LoadAssetAsync(bool unloadAssetBundleOnSuccess,
                      std::function<void(std::shared_ptr<T>)> completionCallback) const {
    auto wrapper = [callback = std::move(completionCallback)](const Loaded& loaded) {
      if (!callback) return;
      callback(loaded.type == typeTag<T>() ? std::static_pointer_cast<T>(loaded.object) : nullptr);
    };
    loadAssetAsync(decoderFor<T>(), typeTag<T>(), T::kTypeName, unloadAssetBundleOnSuccess, std::move(wrapper));
  }

  // Forgets the manifest and every kept bundle (tests, a new content folder).
  static void clearCaches();

  // Makes the asset object from a bundle's asset, none when it is not of the wanted type.
  using Decoder = std::function<std::shared_ptr<void>(const BundleAsset&)>;
  // A loaded object with the tag of its type (typeTag<T>()).
  struct Loaded {
    std::shared_ptr<void> object;
    const void* type = nullptr;
  };
  template <class T>
  static const void* typeTag() {
    static const char tag = 0;
    return &tag;
  }

  // The state every proxy shares.
  struct Cache {
    std::shared_ptr<AssetBundleManifest> manifest;
    std::unordered_map<std::string, std::shared_ptr<LoadAssetBundleYieldInstruction>> loadingAssetBundles;
    std::unordered_map<std::string, std::shared_ptr<ContentBundle>> loadedAssetBundles;
    std::unordered_map<std::string, std::vector<std::function<void(const Loaded&)>>> assetQueue;
  };
  static Cache& cache();

  // "<content folder>/AssetBundles/<name>".
  static std::string bundlePath(const std::string& name);
  // The synchronous bundle load: a kept bundle, else the file or the download; none is logged
  // when throwErrorOnFail is set. Does not keep what it loads.
  static std::shared_ptr<ContentBundle> loadBundle(const std::string& name, bool throwErrorOnFail);
  // Stores a loaded bundle (or a failed one as none, except in web mode, where a later request
  // may try again).
  static void keepBundle(const std::string& name, std::shared_ptr<ContentBundle> bundle);

 private:
  template <class T>
  static Decoder decoderFor() {
    return [](const BundleAsset& asset) -> std::shared_ptr<void> { return T::fromBundleAsset(asset); };
  }

  std::shared_ptr<void> loadAsset(const Decoder& decode, const char* typeName, bool unloadAssetBundleOnSuccess) const;
  void loadAssetAsync(Decoder decode, const void* type, const char* typeName, bool unloadAssetBundleOnSuccess,
                      std::function<void(const Loaded&)> callback) const;
  static Routine runAsyncLoad(std::string guid, Decoder decode, const void* type, std::string typeName,
                              bool unloadAssetBundleOnSuccess);
  // The one request for a manifest or dependency bundle, shared by every load that needs it.
  static std::shared_ptr<LoadAssetBundleYieldInstruction> sharedBundleRequest(const std::string& name);
  // Keeps the finished shared request's bundle.
  static void keepSharedBundle(const std::string& name, const LoadAssetBundleYieldInstruction& request);
  struct DeliveryGuard;
  static void deliver(const std::string& guid, const Loaded& loaded);
  static void loadManifestSync();
  static void takeManifestFrom(const std::shared_ptr<ContentBundle>& bundle);
  static std::shared_ptr<ContentBundle> downloadBundle(const std::string& name, const std::string& path);
  static void unloadBundle(const std::shared_ptr<ContentBundle>& bundle);
};

}  // namespace carom
