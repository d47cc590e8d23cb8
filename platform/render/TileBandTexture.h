#pragma once

#include <SDL_render.h>

namespace carom {

// A streaming texture one row of canvas tiles high, through which painted pixels reach SDL a band
// at a time; made anew when a wider one is needed. Released by release() before the renderer goes.
class TileBandTexture {
 public:
  TileBandTexture() = default;
  ~TileBandTexture() { release(); }
  TileBandTexture(const TileBandTexture&) = delete;
  TileBandTexture& operator=(const TileBandTexture&) = delete;

  // The texture, at least `width` pixels wide, drawn in this blend mode; nullptr when SDL makes none.
  SDL_Texture* ensure(SDL_Renderer* renderer, int width, SDL_BlendMode blend);
  void release();

 private:
  SDL_Texture* texture_ = nullptr;
  int width_ = 0;
};

}  // namespace carom
