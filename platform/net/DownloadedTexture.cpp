/*
 * Decodes image bytes through SDL_image, converts whatever pixel layout results to RGBA32, and
 * copies it into a tightly packed vector. Failure at either step gives no texture.
 */
#include "platform/net/DownloadedTexture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace carom {

std::optional<DownloadedTexture> DownloadedTexture::decode(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return std::nullopt;
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes the loader close the source, on failure as well.
  SDL_Surface* loaded = IMG_Load_RW(source, 1);
  if (!loaded) return std::nullopt;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!converted) return std::nullopt;
  DownloadedTexture texture;
  texture.width = converted->w;
  texture.height = converted->h;
  texture.rgba.resize(static_cast<std::size_t>(converted->w) * converted->h * 4);
  SDL_LockSurface(converted);
  // SDL may pad each row, so pitch can exceed width × 4; copying row by row drops the padding.
  for (int row = 0; row < converted->h; ++row) {
    std::memcpy(texture.rgba.data() + static_cast<std::size_t>(row) * converted->w * 4,
                static_cast<const std::uint8_t*>(converted->pixels) + static_cast<std::size_t>(row) * converted->pitch,
                static_cast<std::size_t>(converted->w) * 4);
  }
  SDL_UnlockSurface(converted);
  SDL_FreeSurface(converted);
  return texture;
}

}  // namespace carom
