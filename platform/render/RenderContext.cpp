/*
 * Picks a sprite's texture, vector art before a bitmap, and passes world quads on to the draw
 * list.
 */
#include "platform/render/RenderContext.h"

#include <cmath>

#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"

namespace carom {

SDL_Texture* RenderContext::texture(const Sprite& sprite, float pixelWidth, float pixelHeight) {
  // Width and height may be negative: -40 by 20 asks for art of 40 by 20.
  if (sprite.vector) return vectorTextures.texture(*sprite.vector, std::fabs(pixelWidth), std::fabs(pixelHeight));
  if (!sprite.bitmapPath.empty()) return bitmaps.texture(sprite.bitmapPath);
  return nullptr;
}

void RenderContext::addWorldQuad(SDL_Texture* texture, const DrawQuad& quad, DrawKey key, std::uint32_t layerBit) {
  draws.addWorldQuad(texture, quad, key, layerBit);
}

}  // namespace carom
