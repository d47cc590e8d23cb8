#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// Eight-pixel blocks live only inside inlined loops: no wide vector crosses a call, so the default
// build's note on their calling convention does not apply.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace carom {

// Premultiplied ARGB pixels, Width at a time, for the loops that lay art down in the software
// canvas. Channels are worked in 16-bit lanes, two to each pixel word, so one multiply scales two
// channels of every pixel (GCC and Clang vector extensions, no intrinsics: SSE2, AVX2 and NEON).
template <int Width>
struct LaneTypes;
template <>
struct LaneTypes<4> {
  using Pixels = std::uint32_t __attribute__((vector_size(16)));
  using Channels = std::uint16_t __attribute__((vector_size(16)));
  using SignedChannels = std::int16_t __attribute__((vector_size(16)));
};
template <>
struct LaneTypes<8> {
  using Pixels = std::uint32_t __attribute__((vector_size(32)));
  using Channels = std::uint16_t __attribute__((vector_size(32)));
  using SignedChannels = std::int16_t __attribute__((vector_size(32)));
};

template <int Width>
struct PixelLanesOf {
  static constexpr int kWidth = Width;
  using Pixels = typename LaneTypes<Width>::Pixels;
  using Channels = typename LaneTypes<Width>::Channels;
  using SignedChannels = typename LaneTypes<Width>::SignedChannels;

  // count (at most kWidth) pixels from a row; the rest of the lanes are clear. A short block of four
  // is moved lane by lane, straight between the row and a register.
  [[gnu::always_inline]] static Pixels load(const std::uint32_t* from, int count = kWidth) {
    Pixels pixels{};
    if (count >= kWidth) {
      std::memcpy(&pixels, from, sizeof(pixels));
      return pixels;
    }
    if constexpr (Width == 4) {
      switch (count) {
        case 1: return Pixels{from[0], 0, 0, 0};
        case 2: return Pixels{from[0], from[1], 0, 0};
        default: return Pixels{from[0], from[1], from[2], 0};
      }
    } else {
      for (int i = 0; i < count; ++i) pixels[i] = from[i];
      return pixels;
    }
  }
  [[gnu::always_inline]] static void store(std::uint32_t* to, Pixels pixels, int count = kWidth) {
    if (count >= kWidth) {
      std::memcpy(to, &pixels, sizeof(pixels));
      return;
    }
    for (int i = 0; i < count; ++i) to[i] = pixels[i];
  }

  // One factor for both channels of a lane pair: blue and red, or green and alpha.
  [[gnu::always_inline]] static Pixels pairs(Pixels factors) { return factors | (factors << 16); }
  // Factors of 0..255 for both channels of a lane pair, from the high half of each word taken as
  // signed and clamped: a 16.16 fixed-point value's whole part, moved by one shuffle of the halves.
  [[gnu::always_inline]] static Pixels clampedHighPairs(Pixels words) {
    const SignedChannels halves = std::bit_cast<SignedChannels>(words);
    SignedChannels high;
    if constexpr (Width == 4) {
      high = __builtin_shufflevector(halves, halves, 1, 1, 3, 3, 5, 5, 7, 7);
    } else {
      high = __builtin_shufflevector(halves, halves, 1, 1, 3, 3, 5, 5, 7, 7, 9, 9, 11, 11, 13, 13, 15, 15);
    }
    high = high < 0 ? SignedChannels{} : high;
    high = high > 255 ? SignedChannels{} + 255 : high;
    return std::bit_cast<Pixels>(high);
  }
  // Each channel times its factor / 255, rounded: blue and red by lowFactors' lanes, green and
  // alpha by highFactors'. Green and alpha come down by a shift of the 16-bit lanes, which clears
  // the bytes above them, and their results stay where the rounding leaves them, in the high bytes.
  [[gnu::always_inline]] static Pixels scaled(Pixels argb, Pixels lowFactors, Pixels highFactors) {
    const Channels low = rounded(std::bit_cast<Channels>(argb & 0x00FF00FFu) * std::bit_cast<Channels>(lowFactors));
    const Channels high = rounded((std::bit_cast<Channels>(argb) >> 8) * std::bit_cast<Channels>(highFactors));
    return std::bit_cast<Pixels>(low >> 8) | (std::bit_cast<Pixels>(high) & 0xFF00FF00u);
  }
  [[gnu::always_inline]] static Pixels scaled(Pixels argb, Pixels factor) {
    const Pixels both = pairs(factor);
    return scaled(argb, both, both);
  }
  // Colours laid over pixels, both premultiplied.
  [[gnu::always_inline]] static Pixels over(Pixels pixels, Pixels colours) {
    return colours + scaled(pixels, 255u - (colours >> 24));
  }

  // Runs step on a row of count pixels kWidth at a time, the last few through a padded block.
  template <class Step>
  [[gnu::always_inline]] static void forEach(int count, Step step) {
    int done = 0;
    for (; done + kWidth <= count; done += kWidth) step(done, kWidth);
    if (done < count) step(done, count - done);
  }

 private:
  // A channel times its factor, divided by 255 and rounded in the lane's high byte (a product of
  // two bytes plus its rounding stays below 65536).
  [[gnu::always_inline]] static Channels rounded(Channels products) { return products + 0x80 + (products >> 8); }
};

using PixelLanes = PixelLanesOf<4>;

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

// On x86-64 the widest pixel loops are built twice, for AVX2 (eight pixels a step) and for any
// x86-64, and the one the processor can run is picked at load time; the sanitizer build keeps one.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_ADDRESS__)
#define CAROM_WIDE_PIXEL_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define CAROM_WIDE_PIXEL_LOOP
#endif

}  // namespace carom
