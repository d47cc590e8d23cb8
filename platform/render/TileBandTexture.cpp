/*
 * Keeps one streaming texture and reuses it for any band no wider: widths 300, 200, 400 in turn
 * create two textures.
 */
#include "platform/render/TileBandTexture.h"

#include "platform/render/SoftwareCanvas.h"

namespace carom {

SDL_Texture* TileBandTexture::ensure(SDL_Renderer* renderer, int width, SDL_BlendMode blend) {
  if (texture_ && width <= width_) return texture_;
  release();
  texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width,
                               SoftwareCanvas::kTile);
  if (!texture_) return nullptr;
  SDL_SetTextureBlendMode(texture_, blend);
  // Recorded only on success, so after a failure the next call tries again.
  width_ = width;
  return texture_;
}

void TileBandTexture::release() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  width_ = 0;
}

}  // namespace carom
