#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "levels/kinds/BlockTypeComparer.h"
#include "levels/themes/TilesetMeta.h"
#include "levels/themes/TilesetType.h"

namespace carom {

// The block art of one tileset, optionally on top of the art of another.
class PlayfieldTileset {
 public:
  using TileMap = std::unordered_map<BlockType, TilesetMeta, BlockTypeComparer, BlockTypeComparer>;

  // Builds tileMap: the inherited map, then this tileset's own tiles over it.
  void bootstrap() { tileMap = getTilesetDictionary(); }
  TileMap getTilesetDictionary();
  const TilesetMeta* tilesetForBlocktype(BlockType type) const;
  // By the first letters of a tileset name; an empty name gives defaultTiles.
  static TilesetType fastParseTilesetType(std::string_view text, TilesetType defaultType);

  TilesetType tileType = TilesetType::defaultTiles;
  std::shared_ptr<PlayfieldTileset> inheritTilesFrom;
  std::vector<TilesetMeta> tiles;
  TileMap tileMap;
};

}  // namespace carom
