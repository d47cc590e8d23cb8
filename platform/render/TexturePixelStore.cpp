#include "platform/render/TexturePixelStore.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>

#include "platform/render/SoftwareCanvas.h"

namespace carom {

void TexturePixelStore::keep(SDL_Texture* texture, SDL_Surface* surface) {
  if (!texture || !surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  if (surface->w <= 0 || surface->h <= 0) return;
  // Shared by all stores and counted from 1, so keeping new pixels for the same texture gives a
  // different serial.
  static std::uint64_t keptSoFar = 0;
  TexturePicture picture;
  picture.serial = ++keptSoFar;
  picture.width = surface->w;
  picture.height = surface->h;
  picture.argb.resize(static_cast<std::size_t>(surface->w) * surface->h);
  // The bounds start inside out: a wholly clear surface never moves them, right stays below left,
  // and visible keeps its default.
  int left = surface->w, right = -1, top = surface->h, bottom = -1;
  picture.opaque = true;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    // The pitch is in bytes and may be more than four times the width, so rows are found through
    // it; the kept copy is packed without gaps.
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
    const auto clear = [](std::uint32_t p) { return (p >> 24) == 0; };
    const auto* first = std::find_if_not(row, row + surface->w, clear);
    picture.opaque =
        picture.opaque && std::all_of(row, row + surface->w, [](std::uint32_t p) { return (p >> 24) == 255; });
    if (first != row + surface->w) {
      // Searching back from the row's end, base() lands one past the last pixel that shows. With
      // alphas 0, 0, 9, 9, 0, first is at 2 and base() at 4, so right becomes 3.
      const auto last =
          std::find_if_not(std::make_reverse_iterator(row + surface->w), std::make_reverse_iterator(first), clear);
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

TexturePixelStore::~TexturePixelStore() {
  for (auto& [standIn, copy] : standIns_) {
    if (copy.full) SDL_DestroyTexture(copy.full);
  }
}

SDL_Texture* TexturePixelStore::make(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (!renderer || !surface) return nullptr;
  // Surfaces that keep would turn down become ordinary textures with no kept pixels, which
  // drawable returns as they are.
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 || surface->w <= 0 || surface->h <= 0)
    return SDL_CreateTextureFromSurface(renderer, surface);
  SDL_Texture* standIn = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (!standIn) return nullptr;
  keep(standIn, surface);
  standIns_[standIn] = StandIn{renderer, nullptr};
  return standIn;
}

SDL_Texture* TexturePixelStore::drawable(SDL_Texture* texture) {
  const auto standIn = standIns_.find(texture);
  if (standIn == standIns_.end()) return texture;
  StandIn& copy = standIn->second;
  if (!copy.full) copy.full = fullCopy(copy.renderer, pictures_.at(texture));
  if (!copy.full) return texture;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureBlendMode(texture, &blend);
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  SDL_SetTextureBlendMode(copy.full, blend);
  SDL_SetTextureColorMod(copy.full, r, g, b);
  SDL_SetTextureAlphaMod(copy.full, a);
  return copy.full;
}

SDL_Texture* TexturePixelStore::fullCopy(SDL_Renderer* renderer, const TexturePicture& picture) const {
  SDL_Texture* full =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, picture.width, picture.height);
  if (!full) return nullptr;
  void* locked = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(full, nullptr, &locked, &pitch) != 0) {
    SDL_DestroyTexture(full);
    return nullptr;
  }
  for (int y = 0; y < picture.height; ++y) {
    const std::uint32_t* from = picture.argb.data() + static_cast<std::ptrdiff_t>(y) * picture.width;
    auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(locked) + y * pitch);
    // The kept pixels are premultiplied, while SDL's usual blending expects straight alpha.
    std::transform(from, from + picture.width, to, SoftwareCanvas::straight);
  }
  SDL_UnlockTexture(full);
  return full;
}

void TexturePixelStore::forget(SDL_Texture* texture) {
  pictures_.erase(texture);
  const auto standIn = standIns_.find(texture);
  if (standIn == standIns_.end()) return;
  if (standIn->second.full) SDL_DestroyTexture(standIn->second.full);
  standIns_.erase(standIn);
}

std::size_t TexturePixelStore::drawableCopies() const {
  return static_cast<std::size_t>(std::count_if(standIns_.begin(), standIns_.end(),
                                                [](const auto& entry) { return entry.second.full != nullptr; }));
}

SDL_Point TexturePixelStore::sizeOf(const TexturePixelStore* store, SDL_Texture* texture) {
  if (const TexturePicture* picture = store ? store->find(texture) : nullptr) return {picture->width, picture->height};
  SDL_Point size{0, 0};
  if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &size.x, &size.y);
  return size;
}

const TexturePicture* TexturePixelStore::find(SDL_Texture* texture) const {
  const auto found = pictures_.find(texture);
  return found == pictures_.end() ? nullptr : &found->second;
}

}  // namespace carom
