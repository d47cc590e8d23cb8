#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "levels/themes/ThemeContentSource.h"

namespace carom {

// Reads the JSON records of tilesets and themes. Art is named by reference ("bundle/asset") and
// found through the given lookup, which answers none for art it cannot find.
class ThemeRecords {
 public:
  using ArtLookup = std::function<std::shared_ptr<const TileArt>(const std::string& reference)>;

  // {"tilesets": [{"tileType", "inheritTilesFrom", "tiles": [{"blockType", "rotation0".."rotation270",
  // "interiors", "deathEffectName"}]}]}, in list order; none (logged) when the text does not read.
  static std::optional<ThemeContentSource::Tilesets> tilesetsFromJson(std::string_view text, const ArtLookup& art);
  // {"svgAsset", "widescreenSvgAsset", "backdropCutoutFrame"}; none (logged) when it does not read.
  static std::shared_ptr<PlayfieldTheme> themeFromJson(const std::string& name, std::string_view text,
                                                       const ArtLookup& art);
};

}  // namespace carom
