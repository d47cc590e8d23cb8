#include "platform/render/TexturePixelStore.h"

#include <SDL.h>

#include <algorithm>

#include "platform/render/SoftwareCanvas.h"

namespace carom {

void TexturePixelStore::keep(SDL_Texture* texture, SDL_Surface* surface) {
  if (!texture || !surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  if (surface->w <= 0 || surface->h <= 0 || surface->w > kLargestSide || surface->h > kLargestSide) return;
  TexturePicture picture;
  picture.width = surface->w;
  picture.height = surface->h;
  picture.argb.resize(static_cast<std::size_t>(surface->w) * surface->h);
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
    std::transform(row, row + surface->w, picture.argb.begin() + static_cast<std::ptrdiff_t>(y) * surface->w,
                   SoftwareCanvas::premultiplied);
  }
  SDL_UnlockSurface(surface);
  pictures_[texture] = std::move(picture);
}

void TexturePixelStore::forget(SDL_Texture* texture) { pictures_.erase(texture); }

const TexturePicture* TexturePixelStore::find(SDL_Texture* texture) const {
  const auto found = pictures_.find(texture);
  return found == pictures_.end() ? nullptr : &found->second;
}

}  // namespace carom
