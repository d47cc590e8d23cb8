#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/QuadTint.h"
#include "platform/render/SoftwareCanvas.h"

namespace carom {
namespace {

// A walk over the picture lays, pixel by pixel, the texel a plain walk finds under it, under every
// kind of tint, on rows of every length around the eight- and four-pixel blocks, and leaves the
// pixel past the row alone.
TEST(QuadTintTest, AWalkLaysTheTexelUnderEachPixel) {
  constexpr int kWidth = 13, kHeight = 11;
  std::uint32_t seed = 77;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed;
  };
  std::vector<std::uint32_t> translucent(kWidth * kHeight), opaque(kWidth * kHeight);
  for (std::uint32_t& texel : translucent) texel = SoftwareCanvas::premultiplied(next());
  for (std::uint32_t& texel : opaque) texel = next() | 0xFF000000u;
  struct Kind {
    SDL_Color tint;
    const std::vector<std::uint32_t>* picture;
    bool opaque;
  };
  const Kind kinds[] = {{{255, 255, 255, 255}, &opaque, true},
                        {{255, 255, 255, 255}, &translucent, false},
                        {{200, 100, 50, 255}, &opaque, true},
                        {{90, 200, 255, 170}, &translucent, false}};
  // Steps across and down, turned every way, each with where it starts so that the whole row stays
  // in the picture.
  struct Walk {
    int u, v, du, dv;
  };
  const Walk walks[] = {{1 << 16, 2 << 16, 14000, 9000},   {12 << 16, 1 << 16, -15000, 10000},
                        {3 << 16, 10 << 16, 12000, -16000}, {12 << 16, 10 << 16, -11000, -13000},
                        {6 << 16, 0, 0, 21000},              {0, 5 << 16, 24000, 0}};
  for (const Kind& kind : kinds) {
    const QuadTint tint(kind.tint, kind.opaque);
    for (const Walk& walk : walks) {
      for (int count = 0; count <= 21; ++count) {
        std::vector<std::uint32_t> under(count + 1);
        for (std::uint32_t& pixel : under) pixel = SoftwareCanvas::premultiplied(next());
        std::vector<std::uint32_t> walked = under, plain = under;
        const TexelTrack track{kind.picture->data(), kWidth, static_cast<std::uint32_t>(walk.u),
                               static_cast<std::uint32_t>(walk.v), static_cast<std::uint32_t>(walk.du),
                               static_cast<std::uint32_t>(walk.dv)};
        tint.layWalked(walked.data(), track, count);
        for (int i = 0; i < count; ++i) {
          const int u = (walk.u + i * walk.du) >> 16, v = (walk.v + i * walk.dv) >> 16;
          tint.lay(&plain[i], &(*kind.picture)[v * kWidth + u], 1);
        }
        EXPECT_EQ(walked, plain) << "walk " << walk.du << ", " << walk.dv << " over " << count;
      }
    }
  }
}

}  // namespace
}  // namespace carom
