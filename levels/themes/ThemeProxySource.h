#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetProxy.h"
#include "levels/themes/ThemeContentSource.h"
#include "levels/themes/ThemeRecords.h"

namespace carom {

// Tilesets and themes from content bundles: the tileset list and each theme are proxied JSON
// records whose art ("bundle/asset") lives in art bundles of SVG documents. Loads run on the
// shared scheduler and answer on a later frame.
class ThemeProxySource : public ThemeContentSource {
 public:
  ThemeProxySource(AssetProxy tilesetHolder, std::vector<AssetProxy> themeAssetProxies, AssetProxy defaultTheme);
  // The game's own: "tilesets", and "theme-" + key for each world theme, "default" the default one.
  static std::unique_ptr<ThemeProxySource> shipped();

  void loadTilesets(std::function<void(std::optional<Tilesets>)> completion) override;
  std::vector<std::string> themeNames() override;
  void loadTheme(std::string_view name, std::function<void(std::shared_ptr<PlayfieldTheme>)> completion) override;
  std::shared_ptr<PlayfieldTheme> defaultTheme() override;

 private:
  // Art read so far, by reference; none for art that was not found. Shared with loads in flight,
  // which may finish after this source is gone.
  class ArtCache {
   public:
    std::shared_ptr<const TileArt> art(const std::string& reference);

   private:
    std::map<std::string, std::shared_ptr<const TileArt>, std::less<>> art_;
  };
  ThemeRecords::ArtLookup artLookup() const {
    return [cache = artCache_](const std::string& reference) { return cache->art(reference); };
  }

  AssetProxy tilesetHolder_;
  std::vector<AssetProxy> themeAssetProxies_;
  AssetProxy defaultThemeProxy_;
  std::shared_ptr<PlayfieldTheme> defaultTheme_;
  std::shared_ptr<ArtCache> artCache_ = std::make_shared<ArtCache>();
};

}  // namespace carom
