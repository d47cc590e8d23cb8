#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;

namespace carom {

// What the software painters know of a texture: the smallest rectangle that holds every pixel that
// is not clear, and its pixels as its maker had them (ARGB premultiplied by alpha, rows from the
// top).
struct TexturePicture {
  int width = 0;
  int height = 0;
  SDL_Rect visible{0, 0, 0, 0};
  // Every pixel fully opaque: laid down under an opaque colour it hides what is under it.
  bool opaque = false;
  std::vector<std::uint32_t> argb;
  // Told apart from every picture kept before it, even one kept for the same texture.
  std::uint64_t serial = 0;
};

// CPU copies of textures, kept where the art is made so the software painters can sample it (the
// software renderer gives no access to a texture's pixels), with the visible part of the art, so
// that its clear margins are not copied. A texture's maker keeps it here and forgets it before
// destroying it. Main thread only.
class TexturePixelStore {
 public:
  // Reads an ARGB8888 surface for the texture made from it; other formats are skipped.
  void keep(SDL_Texture* texture, SDL_Surface* surface);
  void forget(SDL_Texture* texture);
  const TexturePicture* find(SDL_Texture* texture) const;
  std::size_t size() const { return pictures_.size(); }

 private:
  std::unordered_map<SDL_Texture*, TexturePicture> pictures_;
};

}  // namespace carom
