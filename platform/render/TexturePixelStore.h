#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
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
// that its clear margins are not copied. A texture's maker keeps it here (or has it made here, so
// that the art is held once) and forgets it before destroying it. Main thread only.
class TexturePixelStore {
 public:
  TexturePixelStore() = default;
  ~TexturePixelStore();
  TexturePixelStore(const TexturePixelStore&) = delete;
  TexturePixelStore& operator=(const TexturePixelStore&) = delete;

  // Reads an ARGB8888 surface for the texture made from it; other formats are skipped.
  void keep(SDL_Texture* texture, SDL_Surface* surface);
  // A texture for the surface whose pixels are held once, here: the renderer gets a one-pixel
  // stand-in, and a full copy of its own only once it must draw the art itself (most art is drawn
  // by the painters alone). Surfaces that cannot be kept get an ordinary texture.
  SDL_Texture* make(SDL_Renderer* renderer, SDL_Surface* surface);
  // What the renderer draws for the texture: for a stand-in its full copy, made now if need be,
  // with the stand-in's blend mode and modulation; any other texture as it is.
  SDL_Texture* drawable(SDL_Texture* texture);
  void forget(SDL_Texture* texture);
  const TexturePicture* find(SDL_Texture* texture) const;
  std::size_t size() const { return pictures_.size(); }
  // Full copies made for the renderer so far, and still held.
  std::size_t drawableCopies() const;

  // The texture's size in pixels: its picture's for a kept one (a stand-in's own is one pixel).
  static SDL_Point sizeOf(const TexturePixelStore* store, SDL_Texture* texture);

 private:
  struct StandIn {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* full = nullptr;
  };
  SDL_Texture* fullCopy(SDL_Renderer* renderer, const TexturePicture& picture) const;

  std::unordered_map<SDL_Texture*, TexturePicture> pictures_;
  std::unordered_map<SDL_Texture*, StandIn> standIns_;
};

}  // namespace carom
