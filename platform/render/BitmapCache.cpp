#include "platform/render/BitmapCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/log/Log.h"

namespace carom {

BitmapCache::~BitmapCache() {
  for (auto& [path, texture] : textures_) {
    if (texture) SDL_DestroyTexture(texture);
  }
}

SDL_Texture* BitmapCache::texture(const std::filesystem::path& path) {
  const auto found = textures_.find(path.string());
  if (found != textures_.end()) return found->second;
  SDL_Texture* texture = IMG_LoadTexture(renderer_, path.c_str());
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  } else {
    Log::error("[BitmapCache] cannot load " + path.string() + ": " + IMG_GetError());
  }
  textures_.emplace(path.string(), texture);
  return texture;
}

}  // namespace carom
