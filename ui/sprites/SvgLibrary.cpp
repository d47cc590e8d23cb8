/*
 * Fills a map of graphics by name and answers lookups from it. The boot list goes through the
 * loader to listArrived, which stores its entries or schedules another try. A social graphic is
 * looked up in the same map first, and only a miss asks the loader, whose answer passes through
 * socialArrived to the caller. Loads can finish after their requester is gone, so the callbacks
 * hold a Ref and check it before use.
 */
#include "ui/sprites/SvgLibrary.h"

#include <fmt/format.h>

#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/canvas/Image.h"
#include "platform/vector/SvgDocument.h"

namespace carom {
namespace {

class BundleSvgLoader : public SvgLibrary::Loader {
 public:
  void loadList(const AssetProxy& list, std::function<void(std::shared_ptr<AssetProxyListSvgs>)> done) override {
    list.LoadAssetAsync<AssetProxyListSvgs>(true, std::move(done));
  }
  void loadGraphic(const AssetProxy& graphic, std::function<void(SvgGraphic)> done) override {
    // Unwraps the asset so that callers see only a graphic, with null standing for a failed load.
    graphic.LoadAssetAsync<SvgAsset>(true, [done = std::move(done)](std::shared_ptr<SvgAsset> asset) {
      done(asset ? asset->graphic : nullptr);
    });
  }
};

}  // namespace

SvgLibrary::SvgLibrary() : loader_(std::make_unique<BundleSvgLoader>()) {}
SvgLibrary::~SvgLibrary() = default;

// Takes effect for later loads, so a replacement has to be set before bootstrap to serve the list.
void SvgLibrary::setLoader(std::unique_ptr<Loader> loader) { loader_ = std::move(loader); }

void SvgLibrary::bootstrap() {
  const Ref<SvgLibrary> self(this);
  loader_->loadList(svgs, [self](std::shared_ptr<AssetProxyListSvgs> list) {
    if (SvgLibrary* library = self.get()) library->listArrived(list);
  });
}

void SvgLibrary::listArrived(const std::shared_ptr<AssetProxyListSvgs>& list) {
  if (!list) {
    KDebug::LogError("[SvgLibrary] Received a null asset from LoadAssetAsync");
    const Ref<SvgLibrary> self(this);
    // Each failed try schedules just one more, with no limit on their number; the first list that
    // arrives ends the chain.
    AnimationHelper::playAfterDelay(this, kRetrySeconds, [self]() {
      if (SvgLibrary* library = self.get()) library->bootstrap();
    });
    return;
  }
  for (std::size_t i = 0; i < list->Items.size(); ++i) {
    const SvgGraphic& graphic = list->Items[i];
    if (!graphic) {
      KDebug::LogError(fmt::format("[SvgLibrary] There is a missing asset at index: '{0}'", i));
      continue;
    }
    // Names that differ only in case share one entry, and the later graphic replaces the earlier.
    assetMap_[graphic->name()] = graphic;
  }
}

SvgGraphic SvgLibrary::svgWithName(std::string_view name) {
  if (name.empty()) {
    KDebug::LogError("[SvgLibrary] svgWithName() was called with a null or empty svgName");
    return nullptr;
  }
  // Nothing is loaded here: a name is found only once the list, or an earlier social request for
  // it, has arrived.
  const SvgLibrary* library = instance();
  if (library == nullptr) return nullptr;
  const auto found = library->assetMap_.find(std::string(name));
  return found != library->assetMap_.end() ? found->second : nullptr;
}

// An empty name returns without a callback. An unknown name or an absent library calls back with
// null.
void SvgLibrary::socialSvgWithName(std::string_view name, Callback callback) {
  if (name.empty()) {
    KDebug::LogError("[SvgLibrary] socialSvgWithName() was called with a null or empty svgName");
    return;
  }
  if (!callback) {
    KDebug::LogError("[SvgLibrary] socialSvgWithName() was called with a null callback");
    return;
  }
  SvgLibrary* library = instance();
  if (library == nullptr) {
    callback(nullptr);
    return;
  }
  const std::string key(name);
  if (const auto known = library->assetMap_.find(key); known != library->assetMap_.end()) {
    // A known graphic is delivered before this call returns, so callers must be ready for the
    // callback at once.
    callback(known->second);
    return;
  }
  for (const AssetProxy& proxy : library->socialSvgs) {
    if (!AsciiCase::equal(proxy.GetName(), name)) continue;
    const Ref<SvgLibrary> self(library);
    // The callback captures key, an owned copy, because the characters behind name may be gone
    // when the load ends.
    library->loader_->loadGraphic(proxy, [self, key, callback](SvgGraphic graphic) {
      if (SvgLibrary* arrivedAt = self.get()) {
        arrivedAt->socialArrived(key, graphic, callback);
      } else {
        // With the library gone there is no map to store into, but the caller still gets its
        // graphic.
        callback(graphic);
      }
    });
    return;
  }
  KDebug::LogError("[SvgLibrary] socialSvgWithName() failed to find social SVG with name: " + key);
  callback(nullptr);
}

void SvgLibrary::socialArrived(const std::string& name, const SvgGraphic& graphic, const Callback& callback) {
  // A failed load is not remembered, so the next request tries again.
  if (graphic) assetMap_[name] = graphic;
  callback(graphic);
}

void SvgLibrary::setSelfieImage(Image* image, std::string_view name) {
  if (image == nullptr) return;
  image->sprite = Sprite{};
  const Ref<Image> target(image);
  socialSvgWithName(name, [target](SvgGraphic graphic) {
    if (Image* shown = target.get()) shown->sprite = Sprite::fromVector(graphic.get());
  });
}

}  // namespace carom
