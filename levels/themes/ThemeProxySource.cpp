/*
 * Serves tilesets and themes from content bundles. The asynchronous loads fetch a JSON text
 * through a proxy and hand it to ThemeRecords, which resolves art references through the lookup
 * from artLookup(), ending in ArtCache::art. One cache backs the tileset list, the themes and the
 * default theme, so a reference resolved once is not looked up again. The default theme is read
 * synchronously on request and then kept.
 */
#include "levels/themes/ThemeProxySource.h"

#include "engine/assets/BundleName.h"
#include "engine/assets/TextAsset.h"
#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"

namespace carom {

namespace {

constexpr const char* kLog = "[ThemeProxySource] ";

}  // namespace

ThemeProxySource::ThemeProxySource(AssetProxy tilesetHolder, std::vector<AssetProxy> themeAssetProxies,
                                   AssetProxy defaultTheme)
    : tilesetHolder_(std::move(tilesetHolder)),
      themeAssetProxies_(std::move(themeAssetProxies)),
      defaultThemeProxy_(std::move(defaultTheme)) {}

std::unique_ptr<ThemeProxySource> ThemeProxySource::shipped() {
  return std::make_unique<ThemeProxySource>(
      AssetProxy("tilesets", "tilesets"),
      std::vector<AssetProxy>{AssetProxy("theme-default", "default"), AssetProxy("theme-meadow", "meadow"),
                              AssetProxy("theme-harbour", "harbour"), AssetProxy("theme-glacier", "glacier")},
      AssetProxy("theme-default", "default"));
}

void ThemeProxySource::loadTilesets(std::function<void(std::optional<Tilesets>)> completion) {
  tilesetHolder_.LoadAssetAsync<TextAsset>(true, [lookup = artLookup(), completion](std::shared_ptr<TextAsset> list) {
    if (!list) {
      completion(std::nullopt);
      return;
    }
    completion(ThemeRecords::tilesetsFromJson(list->text, lookup));
  });
}

std::vector<std::string> ThemeProxySource::themeNames() {
  std::vector<std::string> names;
  for (const auto& proxy : themeAssetProxies_) names.push_back(proxy.GetName());
  return names;
}

void ThemeProxySource::loadTheme(std::string_view name,
                                 std::function<void(std::shared_ptr<PlayfieldTheme>)> completion) {
  for (const auto& proxy : themeAssetProxies_) {
    // The match ignores ASCII case, but the theme takes the proxy's own spelling as its name:
    // asking for "Meadow" yields a theme named "meadow".
    if (!AsciiCase::equal(proxy.GetName(), name)) continue;
    proxy.LoadAssetAsync<TextAsset>(
        true, [lookup = artLookup(), key = proxy.GetName(), completion](std::shared_ptr<TextAsset> record) {
          completion(record ? ThemeRecords::themeFromJson(key, record->text, lookup) : nullptr);
        });
    return;
  }
  // An unknown name is answered with null before loadTheme returns, not on a later frame.
  completion(nullptr);
}

std::shared_ptr<PlayfieldTheme> ThemeProxySource::defaultTheme() {
  // Only a theme that was read is kept; after a failed read the next call tries again.
  if (defaultTheme_ || !defaultThemeProxy_.HasAsset()) return defaultTheme_;
  if (const auto record = defaultThemeProxy_.LoadAsset<TextAsset>(false)) {
    defaultTheme_ = ThemeRecords::themeFromJson(defaultThemeProxy_.GetName(), record->text, artLookup());
  }
  return defaultTheme_;
}

std::shared_ptr<const TileArt> ThemeProxySource::ArtCache::art(const std::string& reference) {
  if (const auto known = art_.find(reference); known != art_.end()) return known->second;
  const auto slash = reference.find('/');
  // The split is at the first slash. Without one, the whole reference becomes the bundle name and
  // the asset name stays empty, which the check below rejects.
  const std::string bundleName = reference.substr(0, slash);
  const std::string assetName = slash == std::string::npos ? std::string() : reference.substr(slash + 1);
  std::shared_ptr<const TileArt> found;
  if (!BundleName::isSafe(bundleName) || assetName.empty()) {
    KDebug::LogError(std::string(kLog) + "Not an art reference: " + reference);
  } else if (const auto bundle = AssetProxy::loadBundle(bundleName, true)) {
    // Every SVG of the bundle at once: a tileset names most of them.
    for (const auto& asset : bundle->assets()) {
      if (asset.type != "svg") continue;
      auto piece = std::make_shared<const TileArt>(
          TileArt{bundleName + "/" + asset.name, std::string(asset.bytes.begin(), asset.bytes.end())});
      if (asset.name == assetName) found = piece;
      art_.emplace(piece->name, piece);
    }
    if (!found) KDebug::LogError(std::string(kLog) + "No art " + reference);
  }
  // Art that was found is already stored under this key by the loop, so this adds nothing then. It
  // matters for a miss, whose null is remembered so that the same reference is not searched again.
  art_.emplace(reference, found);
  return found;
}

}  // namespace carom
