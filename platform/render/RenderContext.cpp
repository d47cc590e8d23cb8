#include "platform/render/RenderContext.h"

#include <cmath>

#include "platform/render/Sprite.h"

namespace carom {

SDL_Texture* RenderContext::texture(const Sprite& sprite, float pixelWidth, float pixelHeight) {
  if (sprite.vector) return vectorTextures.texture(*sprite.vector, std::fabs(pixelWidth), std::fabs(pixelHeight));
  if (!sprite.bitmapPath.empty()) return bitmaps.texture(sprite.bitmapPath);
  return nullptr;
}

}  // namespace carom
