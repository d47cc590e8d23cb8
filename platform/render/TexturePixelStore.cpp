#include "platform/render/TexturePixelStore.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>

#include "platform/render/SoftwareCanvas.h"

namespace carom {

void TexturePixelStore::keep(SDL_Texture* texture, SDL_Surface* surface) {
  if (!texture || !surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  if (surface->w <= 0 || surface->h <= 0) return;
  static std::uint64_t keptSoFar = 0;
  TexturePicture picture;
  picture.serial = ++keptSoFar;
  picture.width = surface->w;
  picture.height = surface->h;
  picture.argb.resize(static_cast<std::size_t>(surface->w) * surface->h);
  int left = surface->w, right = -1, top = surface->h, bottom = -1;
  picture.opaque = true;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
    const auto clear = [](std::uint32_t p) { return (p >> 24) == 0; };
    const auto* first = std::find_if_not(row, row + surface->w, clear);
    picture.opaque =
        picture.opaque && std::all_of(row, row + surface->w, [](std::uint32_t p) { return (p >> 24) == 255; });
    if (first != row + surface->w) {
      const auto last = std::find_if_not(std::make_reverse_iterator(row + surface->w),
                                          std::make_reverse_iterator(first), clear);
      left = std::min(left, static_cast<int>(first - row));
      right = std::max(right, static_cast<int>(last.base() - row) - 1);
      top = std::min(top, y);
      bottom = y;
    }
    std::transform(row, row + surface->w, picture.argb.begin() + static_cast<std::ptrdiff_t>(y) * surface->w,
                   SoftwareCanvas::premultiplied);
  }
  SDL_UnlockSurface(surface);
  if (right >= left) picture.visible = {left, top, right - left + 1, bottom - top + 1};
  pictures_[texture] = std::move(picture);
}

void TexturePixelStore::forget(SDL_Texture* texture) { pictures_.erase(texture); }

const TexturePicture* TexturePixelStore::find(SDL_Texture* texture) const {
  const auto found = pictures_.find(texture);
  return found == pictures_.end() ? nullptr : &found->second;
}

}  // namespace carom
