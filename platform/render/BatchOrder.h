#pragma once

#include <SDL_render.h>

#include <cstdint>
#include <span>
#include <vector>

namespace carom {

// Puts draws of one kind (texture, blend mode and clip) together, for a renderer that pays for
// every call (GL). A draw moves ahead of earlier ones only when its bounds overlap none of those it
// passes, so every pixel is drawn over in the same order and the picture stays the same. It looks
// a bounded number of other draws ahead, so a frame's cost stays linear in its draws.
class BatchOrder {
 public:
  struct Draw {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    int clip = -1;
    // Where it may touch pixels, in one space for all draws.
    SDL_FRect bounds{0, 0, 0, 0};
  };
  // How many draws of other kinds a draw may pass.
  static constexpr std::size_t kLookAhead = 64;

  // The draws' indices, in the order they are to be drawn.
  const std::vector<std::uint32_t>& order(std::span<const Draw> draws);

 private:
  std::vector<std::uint32_t> order_;
  std::vector<std::uint8_t> placed_;
  std::vector<SDL_FRect> passed_;
};

}  // namespace carom
