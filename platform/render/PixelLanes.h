#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace carom {

// Four premultiplied ARGB pixels at a time, for the loops that lay art down in the software
// canvas. Channels are worked in 16-bit lanes, two to each pixel word, so one multiply scales eight
// channels on SSE2 and NEON alike (GCC and Clang vector extensions, no intrinsics).
struct PixelLanes {
  static constexpr int kWidth = 4;
  using Pixels = std::uint32_t __attribute__((vector_size(16)));
  using Channels = std::uint16_t __attribute__((vector_size(16)));

  // count (at most kWidth) pixels from a row; the rest of the lanes are clear. A short block is
  // moved lane by lane, straight between the row and a register.
  static Pixels load(const std::uint32_t* from, int count = kWidth) {
    switch (count) {
      case 1: return Pixels{from[0], 0, 0, 0};
      case 2: return Pixels{from[0], from[1], 0, 0};
      case 3: return Pixels{from[0], from[1], from[2], 0};
      default: {
        Pixels pixels;
        std::memcpy(&pixels, from, sizeof(pixels));
        return pixels;
      }
    }
  }
  static void store(std::uint32_t* to, Pixels pixels, int count = kWidth) {
    if (count >= kWidth) {
      std::memcpy(to, &pixels, sizeof(pixels));
      return;
    }
    to[0] = pixels[0];
    if (count > 1) to[1] = pixels[1];
    if (count > 2) to[2] = pixels[2];
  }

  // One factor for both channels of a lane pair: blue and red, or green and alpha.
  static Pixels pairs(Pixels factors) { return factors | (factors << 16); }
  // Each channel times its factor / 255, rounded: blue and red by lowFactors' lanes, green and
  // alpha by highFactors'.
  static Pixels scaled(Pixels argb, Pixels lowFactors, Pixels highFactors) {
    const auto lanes = [](Pixels pair, Pixels factors) {
      Channels c = std::bit_cast<Channels>(pair) * std::bit_cast<Channels>(factors);
      c = (c + 0x80 + (c >> 8)) >> 8;
      return std::bit_cast<Pixels>(c);
    };
    return lanes(argb & 0x00FF00FFu, lowFactors) | (lanes((argb >> 8) & 0x00FF00FFu, highFactors) << 8);
  }
  static Pixels scaled(Pixels argb, Pixels factor) {
    const Pixels both = pairs(factor);
    return scaled(argb, both, both);
  }
  // Colours laid over pixels, both premultiplied.
  static Pixels over(Pixels pixels, Pixels colours) { return colours + scaled(pixels, 255u - (colours >> 24)); }

  // Runs step on a row of count pixels kWidth at a time, the last few through a padded block.
  template <class Step>
  static void forEach(int count, Step step) {
    int done = 0;
    for (; done + kWidth <= count; done += kWidth) step(done, kWidth);
    if (done < count) step(done, count - done);
  }
};

}  // namespace carom
