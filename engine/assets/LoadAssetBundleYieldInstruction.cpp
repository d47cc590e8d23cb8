/*
 * Carries one bundle load as an object that a routine polls. The constructor settles what needs no
 * waiting, a kept bundle or a refused name, and otherwise chooses between disk and web.
 * keepWaiting then does the file read in a single call or moves the download along until
 * finishWith records the result.
 */
#include "engine/assets/LoadAssetBundleYieldInstruction.h"

#include "engine/assets/AssetProxy.h"
#include "engine/assets/BundleName.h"
#include "engine/logging/KDebug.h"
#include "engine/text/StringExtensions.h"

namespace carom {

// The path member is declared before name_, so it is built from the argument before that is moved
// away.
LoadAssetBundleYieldInstruction::LoadAssetBundleYieldInstruction(std::string name, bool throwErrorOnFail)
    : throwErrorOnFail(throwErrorOnFail), path(AssetProxy::bundlePath(name)), name_(std::move(name)) {
  const auto& kept = AssetProxy::cache().loadedAssetBundles;
  // A kept none also finishes the request at once, as a failure that is not logged again.
  if (auto found = kept.find(name_); found != kept.end()) {
    assetBundle = found->second;
    done_ = true;
    return;
  }
  if (!BundleName::isSafe(name_)) {
    KDebug::LogError("[AssetProxy] Refusing the unsafe bundle name '" + name_ + "'");
    finishWith(nullptr);
  } else if (!AssetProxy::AssetBundlesRequireDownload()) {
    fileRequest_ = true;
  } else if (!StringExtensions::StartsWithFast(path, "https://")) {
    KDebug::LogError("[AssetProxy] Content bundles are only downloaded over https, not from: " + path);
    finishWith(nullptr);
  } else {
    const auto& manifest = AssetProxy::cache().manifest;
    // As in AssetProxy::downloadBundle, the manifest's own bundle goes unchecked.
    webRequest_ = std::make_unique<WebBundleFetch>(name_, path, manifest ? manifest->entry(name_) : nullptr,
                                                   name_ != "AssetBundles");
  }
}

bool LoadAssetBundleYieldInstruction::keepWaiting() {
  if (done_) return false;
  if (fileRequest_) {
    std::string error;
    finishWith(ContentBundle::readFolder(name_, path, error));
  } else if (webRequest_ && webRequest_->poll()) {
    if (!webRequest_->bundle()) {
      KDebug::LogError("[AssetProxy] Failed to download AssetBundle from URL: " + path +
                       " - Got exception: " + webRequest_->error());
    }
    finishWith(webRequest_->bundle());
  }
  return !done_;
}

void LoadAssetBundleYieldInstruction::finishWith(std::shared_ptr<ContentBundle> bundle) {
  assetBundle = std::move(bundle);
  done_ = true;
  if (!assetBundle && throwErrorOnFail) KDebug::LogError("[AssetProxy] Failed to load AssetBundle from path: " + path);
}

}  // namespace carom
