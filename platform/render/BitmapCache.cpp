/*
 * Loads an image at its first request and keeps the texture under its path string. A failure is
 * kept too, as a null entry, so the file is neither tried nor logged again. The destructor
 * destroys the textures, so the renderer has to outlive the cache.
 */
#include "platform/render/BitmapCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/log/Log.h"
#include "platform/render/TexturePixelStore.h"

namespace carom {

BitmapCache::~BitmapCache() {
  for (auto& [path, texture] : textures_) {
    if (!texture) continue;
    // The store drops its entry while the texture still exists.
    if (pixels_) pixels_->forget(texture);
    SDL_DestroyTexture(texture);
  }
}

SDL_Texture* BitmapCache::texture(const std::filesystem::path& path) {
  const auto found = textures_.find(path.string());
  if (found != textures_.end()) return found->second;
  SDL_Texture* texture = nullptr;
  if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
    // One pixel layout for every image, so the software painters can sample it.
    if (SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0)) {
      texture = pixels_ ? pixels_->make(renderer_, surface) : SDL_CreateTextureFromSurface(renderer_, surface);
      // The texture has its own copy of the pixels, so both surfaces can go, the loaded one even
      // when the conversion failed.
      SDL_FreeSurface(surface);
    }
    SDL_FreeSurface(loaded);
  }
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  } else {
    Log::error("[BitmapCache] cannot load " + path.string() + ": " + IMG_GetError());
  }
  textures_.emplace(path.string(), texture);
  return texture;
}

Vector2 BitmapCache::pixelSize(const std::filesystem::path& path) {
  const SDL_Point size = TexturePixelStore::sizeOf(pixels_, texture(path));
  return {static_cast<float>(size.x), static_cast<float>(size.y)};
}

}  // namespace carom
