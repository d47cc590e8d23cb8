#pragma once

#include <string>

#include "levels/kinds/BlockType.h"
#include "platform/render/Sprite.h"

namespace carom {

struct TileArt;

// The block sprites: the game's own art for each kind ("block_" + its level-data name, under
// art/blocks) and tileset art registered by its name. Empty sprites when nothing is drawn.
class BlockArt {
 public:
  static std::string artName(BlockType type);
  static Sprite spriteFor(BlockType type);
  static Sprite spriteFor(const TileArt& art);
};

}  // namespace carom
