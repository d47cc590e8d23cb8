/*
 * Makes, hands out and destroys a texture tied to the render system that created it. The epoch
 * taken at creation tells whether that system is still live; once it is not, get() returns null
 * and reset() drops the pointer without touching SDL.
 */
#include "platform/render/OwnedTexture.h"

#include <SDL.h>

#include "platform/render/PixelBuffer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TexturePixelStore.h"

namespace carom {

void OwnedTexture::assign(SDL_Surface* surface) {
  // The old texture goes first, so a failure further down leaves none rather than a stale one.
  reset();
  RenderSystem* system = RenderSystem::current();
  if (!surface || !system || !system->ready()) return;
  SDL_Renderer* renderer = system->surface()->sdl();
  TexturePixelStore* pixels = system->texturePixels();
  texture_ = pixels ? pixels->make(renderer, surface) : SDL_CreateTextureFromSurface(renderer, surface);
  if (!texture_) return;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  epoch_ = system->epoch();
  width_ = surface->w;
  height_ = surface->h;
}

void OwnedTexture::assign(const PixelBuffer& pixels) {
  reset();
  if (pixels.empty() || pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * pixels.height * 4) return;
  // The surface borrows the buffer's memory without copying it, so it is freed before the caller's
  // pixels can go away.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.rgba.data()), pixels.width, pixels.height, 32,
                                         pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  assign(surface);
  SDL_FreeSurface(surface);
}

void OwnedTexture::reset() {
  if (texture_ && RenderSystem::isLive(epoch_)) {
    // The store must forget the texture while the pointer still names a living one.
    if (TexturePixelStore* pixels = RenderSystem::current()->texturePixels()) pixels->forget(texture_);
    SDL_DestroyTexture(texture_);
  }
  texture_ = nullptr;
  width_ = height_ = 0;
}

SDL_Texture* OwnedTexture::get() const { return texture_ && RenderSystem::isLive(epoch_) ? texture_ : nullptr; }

}  // namespace carom
