#pragma once

#include <cstdint>

#include "platform/render/PixelBuffer.h"

struct SDL_Texture;
struct SDL_Surface;

namespace carom {

struct PixelBuffer;

// A texture a component made for itself (a label's text). It is destroyed with the component,
// unless the render system that made it has already gone (its renderer freed it then). On the
// software renderer its pixels are kept for the painters.
class OwnedTexture {
 public:
  OwnedTexture() = default;
  ~OwnedTexture() { reset(); }
  OwnedTexture(const OwnedTexture&) = delete;
  OwnedTexture& operator=(const OwnedTexture&) = delete;

  // Replaces the texture with one made from the surface by the current render system (none when
  // there is no render system or no surface). The surface stays the caller's.
  void assign(SDL_Surface* surface);
  // The same from pixels (rows from the top); none for an empty buffer.
  void assign(const PixelBuffer& pixels);
  void reset();
  SDL_Texture* get() const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  SDL_Texture* texture_ = nullptr;
  std::uint64_t epoch_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace carom
