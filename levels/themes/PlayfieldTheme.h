#pragma once

#include <memory>
#include <string>

#include "levels/themes/TileArt.h"

namespace carom {

// The backdrop behind the playfield for one look of the map.
class PlayfieldTheme {
 public:
  std::string name;
  std::shared_ptr<const TileArt> svgAsset;
  // None when the theme has no art for wide screens.
  std::shared_ptr<const TileArt> widescreenSvgAsset;
  std::shared_ptr<const TileArt> backdropCutoutFrame;
};

}  // namespace carom
