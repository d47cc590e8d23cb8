#pragma once

#include <cstdint>

namespace carom {

// The block art families a world can use.
enum class TilesetType : std::int32_t {
  defaultTiles = 0,
  forestTiles = 1,
  beachTiles = 2,
  nightTiles = 3,
  snowTiles = 4,
  vikingTiles = 5,
  foodTiles = 6,
  fruitTiles = 7,
  dessertTiles = 8,
  underwaterTiles = 9,
};

}  // namespace carom
