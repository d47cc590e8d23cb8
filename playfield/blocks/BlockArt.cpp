/*
 * Looks up block sprites in the render system's vector image library, giving an empty sprite when
 * there is no render system or no art.
 */
#include "playfield/blocks/BlockArt.h"

#include "levels/kinds/BlockKinds.h"
#include "levels/themes/TileArt.h"
#include "platform/render/RenderSystem.h"
#include "platform/vector/VectorImageLibrary.h"

namespace carom {

std::string BlockArt::artName(BlockType type) { return "block_" + BlockKinds::levelDataName(type); }

Sprite BlockArt::spriteFor(BlockType type) {
  RenderSystem* render = RenderSystem::current();
  if (render == nullptr) return {};
  VectorImageLibrary& art = render->vectorImages();
  const std::string name = artName(type);
  return art.contains(name) ? Sprite::fromVector(art.find(name)) : Sprite{};
}

Sprite BlockArt::spriteFor(const TileArt& tile) {
  RenderSystem* render = RenderSystem::current();
  if (render == nullptr) return {};
  VectorImageLibrary& art = render->vectorImages();
  // Tile art is added on first use only. A later tile with the same name gets the art already
  // registered, whatever its own SVG text.
  if (!art.contains(tile.name) && !art.add(tile.name, tile.svgText)) return {};
  return Sprite::fromVector(art.find(tile.name));
}

}  // namespace carom
