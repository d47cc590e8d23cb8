/*
 * Builds the lookup from block type to tile art by laying a tileset's own tiles over those it
 * inherits, and maps tileset names to types.
 */
#include "levels/themes/PlayfieldTileset.h"

namespace carom {

PlayfieldTileset::TileMap PlayfieldTileset::getTilesetDictionary() {
  // Walks up the whole parent chain, which must not loop. The map comes back by value, so the
  // parent's tileMap stays unchanged.
  TileMap map = inheritTilesFrom ? inheritTilesFrom->getTilesetDictionary() : TileMap{};
  for (auto& tile : tiles) {
    // Has to come before the insert, since the map stores a copy of the tile.
    tile.calculateCanRotate();
    map.insert_or_assign(tile.blockType, tile);
  }
  return map;
}

const TilesetMeta* PlayfieldTileset::tilesetForBlocktype(BlockType type) const {
  // The pointer leads into tileMap and does not outlive the next bootstrap.
  const auto found = tileMap.find(type);
  return found == tileMap.end() ? nullptr : &found->second;
}

TilesetType PlayfieldTileset::fastParseTilesetType(std::string_view text, TilesetType defaultType) {
  if (text.empty()) return TilesetType::defaultTiles;
  const auto letter = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
  switch (text[0]) {
    case 'b':
      return TilesetType::beachTiles;
    case 'd':
      // The third letter tells "dessertTiles" (s) from "defaultTiles" (f); below, "foodTiles" (o)
      // from "forestTiles" (r).
      return letter(2) == 's' ? TilesetType::dessertTiles : TilesetType::defaultTiles;
    case 'f':
      if (letter(1) == 'r') return TilesetType::fruitTiles;
      return letter(2) == 'o' ? TilesetType::foodTiles : TilesetType::forestTiles;
    case 'n':
      return TilesetType::nightTiles;
    case 's':
      return TilesetType::snowTiles;
    case 'v':
      return TilesetType::vikingTiles;
    default:
      return defaultType;
  }
}

}  // namespace carom
