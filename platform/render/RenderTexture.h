#pragma once

#include <cstdint>

struct SDL_Texture;

namespace carom {

// An off-screen picture a camera draws into (a world patch shown by a raw image on the canvas).
// Its texture is made on first use by the current render system and lives as long as this
// object and that system both do.
class RenderTexture {
 public:
  RenderTexture(int width, int height) : width_(width), height_(height) {}
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // nullptr (logged once) when there is no render system or the size is refused.
  SDL_Texture* texture();

 private:
  int width_;
  int height_;
  SDL_Texture* texture_ = nullptr;
  std::uint64_t epoch_ = 0;
  bool failed_ = false;
};

}  // namespace carom
