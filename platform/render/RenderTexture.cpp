/*
 * Makes the SDL target texture on demand and uses the epoch to tie it to the render system that
 * made it, so a pointer left from a system that is gone is dropped, neither used nor destroyed.
 */
#include "platform/render/RenderTexture.h"

#include <SDL.h>

#include "platform/log/Log.h"
#include "platform/render/RenderSystem.h"

namespace carom {

RenderTexture::~RenderTexture() {
  if (texture_ && RenderSystem::isLive(epoch_)) SDL_DestroyTexture(texture_);
}

SDL_Texture* RenderTexture::texture() {
  if (texture_ && RenderSystem::isLive(epoch_)) return texture_;
  texture_ = nullptr;
  RenderSystem* system = RenderSystem::current();
  if (!system || !system->ready() || failed_) return nullptr;
  texture_ =
      SDL_CreateTexture(system->surface()->sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
  if (!texture_) {
    // Stays set for the life of this object, so later calls neither retry nor log again.
    failed_ = true;
    Log::error("[RenderTexture] cannot make a " + std::to_string(width_) + "x" + std::to_string(height_) +
               " render texture: " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  epoch_ = system->epoch();
  return texture_;
}

}  // namespace carom
