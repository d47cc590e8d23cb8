#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/QuadTint.h"
#include "platform/render/SoftwareCanvas.h"

namespace carom {
namespace {

// Rows laid along a walk over the picture lay, pixel by pixel, the texel a plain walk finds under
// each, under every kind of tint, on rows of every length around the eight- and four-pixel blocks,
// and leave the pixel past each row alone.
TEST(QuadTintTest, RowsAlongAWalkLayTheTexelUnderEachPixel) {
  constexpr int kWidth = 13, kHeight = 11, kLongest = 21;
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
  // Steps across and down, turned every way, each with where its rows start so that every row
  // stays in the picture.
  struct Walk {
    int u, v, du, dv;
  };
  const Walk walks[] = {{1 << 16, 2 << 16, 14000, 9000},   {12 << 16, 1 << 16, -15000, 10000},
                        {3 << 16, 10 << 16, 12000, -16000}, {12 << 16, 10 << 16, -11000, -13000},
                        {6 << 16, 0, 0, 21000},              {0, 5 << 16, 24000, 0}};
  constexpr int kRows = kLongest + 1;
  for (const Kind& kind : kinds) {
    const QuadTint tint(kind.tint, kind.opaque);
    for (const Walk& walk : walks) {
      // Row i is i pixels long, each a few hundredths of a texel further along than the last.
      std::vector<std::uint32_t> walked(kRows * (kLongest + 1));
      for (std::uint32_t& pixel : walked) pixel = SoftwareCanvas::premultiplied(next());
      std::vector<std::uint32_t> plain = walked;
      std::vector<TrackRow> rows;
      for (int count = 0; count < kRows; ++count) {
        const int u = walk.u + count * (walk.du > 0 ? 5 : -5), v = walk.v + count * (walk.dv > 0 ? 7 : -7);
        std::uint32_t* pixels = &walked[count * (kLongest + 1)];
        rows.push_back({pixels, static_cast<std::uint32_t>(u), static_cast<std::uint32_t>(v), count});
        for (int i = 0; i < count; ++i) {
          const int texel = ((v + i * walk.dv) >> 16) * kWidth + ((u + i * walk.du) >> 16);
          tint.lay(&plain[count * (kLongest + 1) + i], &(*kind.picture)[texel], 1);
        }
      }
      const TexelTrack track{kind.picture->data(), kWidth, static_cast<std::uint32_t>(walk.du),
                             static_cast<std::uint32_t>(walk.dv)};
      tint.layWalked(track, rows.data(), kRows);
      EXPECT_EQ(walked, plain) << "walk " << walk.du << ", " << walk.dv;
    }
  }
}

}  // namespace
}  // namespace carom
