#include "platform/render/QuadTint.h"

#include <cstring>

#include "platform/render/PixelLanes.h"
#include "platform/render/SoftwareCanvas.h"

// As in PixelLanes.h: the eight-pixel blocks never cross a call.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace carom {
namespace {

// Width texels from a row, or from a texel row at the given columns, straight into registers.
template <int Width, bool Gathered>
[[gnu::always_inline]] inline typename PixelLanesOf<Width>::Pixels fetched(const std::uint32_t* texels,
                                                                           const int* columns, int at, int n) {
  if constexpr (Gathered) {
    typename PixelLanesOf<Width>::Pixels picked{};
    for (int i = 0; i < Width; ++i) picked[i] = i < n ? texels[columns[at + i]] : 0u;
    return picked;
  } else {
    return PixelLanesOf<Width>::load(texels + at, n);
  }
}

// The tint's lane factors, spread over every lane once per row rather than once per block.
template <int Width>
struct TintLanes {
  typename PixelLanesOf<Width>::Pixels low, high;
  TintLanes(std::uint32_t lowFactors, std::uint32_t highFactors)
      : low(typename PixelLanesOf<Width>::Pixels{} + lowFactors),
        high(typename PixelLanesOf<Width>::Pixels{} + highFactors) {}
};

template <int Width, bool Gathered, bool Tinted, bool Blended>
[[gnu::always_inline]] inline void layBlock(std::uint32_t* pixels, const std::uint32_t* texels, const int* columns,
                                            int at, int n, const TintLanes<Width>& tint) {
  using Lanes = PixelLanesOf<Width>;
  typename Lanes::Pixels colours = fetched<Width, Gathered>(texels, columns, at, n);
  if constexpr (Tinted) colours = Lanes::scaled(colours, tint.low, tint.high);
  if constexpr (Blended) colours = Lanes::over(Lanes::load(pixels + at, n), colours);
  Lanes::store(pixels + at, colours, n);
}

// Eight pixels a step, then four, then the last few.
template <bool Gathered, bool Tinted, bool Blended>
[[gnu::always_inline]] inline void layRowOf(std::uint32_t* pixels, const std::uint32_t* texels, const int* columns,
                                            int count, const TintLanes<8>& wide, const TintLanes<4>& narrow) {
  int done = 0;
  for (; done + 8 <= count; done += 8) layBlock<8, Gathered, Tinted, Blended>(pixels, texels, columns, done, 8, wide);
  if (done + 4 <= count) {
    layBlock<4, Gathered, Tinted, Blended>(pixels, texels, columns, done, 4, narrow);
    done += 4;
  }
  if (done < count) layBlock<4, Gathered, Tinted, Blended>(pixels, texels, columns, done, count - done, narrow);
}

template <bool Gathered, bool Tinted, bool Blended>
[[gnu::always_inline]] inline void layRowsOf(std::uint32_t* const* pixelRows, const std::uint32_t* const* texelRows,
                                             int rows, const int* columns, int count, std::uint32_t low,
                                             std::uint32_t high) {
  const TintLanes<8> wide(low, high);
  const TintLanes<4> narrow(low, high);
  for (int row = 0; row < rows; ++row) {
    layRowOf<Gathered, Tinted, Blended>(pixelRows[row], texelRows[row], columns, count, wide, narrow);
  }
}

template <bool Gathered>
[[gnu::always_inline]] inline void layRowsPicked(std::uint32_t* const* pixelRows, const std::uint32_t* const* texelRows,
                                                 int rows, const int* columns, int count, bool tinted, bool blended,
                                                 std::uint32_t low, std::uint32_t high) {
  if (tinted && blended) return layRowsOf<Gathered, true, true>(pixelRows, texelRows, rows, columns, count, low, high);
  if (tinted) return layRowsOf<Gathered, true, false>(pixelRows, texelRows, rows, columns, count, low, high);
  if (blended) return layRowsOf<Gathered, false, true>(pixelRows, texelRows, rows, columns, count, low, high);
  layRowsOf<Gathered, false, false>(pixelRows, texelRows, rows, columns, count, low, high);
}

// Lays rows of texels (at columns, when there are any) over rows of pixels, tinted by the lane
// factors.
CAROM_WIDE_PIXEL_LOOP void layEachRow(std::uint32_t* const* pixelRows, const std::uint32_t* const* texelRows, int rows,
                                      const int* columns, int count, bool tinted, bool blended, std::uint32_t low,
                                      std::uint32_t high) {
  if (columns) return layRowsPicked<true>(pixelRows, texelRows, rows, columns, count, tinted, blended, low, high);
  layRowsPicked<false>(pixelRows, texelRows, rows, columns, count, tinted, blended, low, high);
}

}  // namespace

QuadTint::QuadTint(SDL_Color tint, bool opaquePicture) {
  const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
  const bool opaque = opaquePicture && tint.a == 255;
  if (white && tint.a == 255) {
    loop_ = opaque ? Loop::copy : Loop::blend;
    return;
  }
  loop_ = opaque ? Loop::tintedCopy : Loop::tintedBlend;
  const std::uint32_t by = SoftwareCanvas::premultipliedBy(
      tint.a, (std::uint32_t{tint.r} << 16) | (std::uint32_t{tint.g} << 8) | std::uint32_t{tint.b});
  low_ = by & 0x00FF00FFu;
  high_ = (by >> 8) & 0x00FF00FFu;
}

void QuadTint::lay(std::uint32_t* pixels, const std::uint32_t* texels, int count) const {
  layRows(&pixels, &texels, 1, nullptr, count);
}

void QuadTint::layGathered(std::uint32_t* pixels, const std::uint32_t* texelRow, const int* columns, int count) const {
  layRows(&pixels, &texelRow, 1, columns, count);
}

void QuadTint::layRows(std::uint32_t* const* pixelRows, const std::uint32_t* const* texelRows, int rows,
                       const int* columns, int count) const {
  if (loop_ == Loop::copy && !columns) {
    for (int row = 0; row < rows; ++row) {
      std::memcpy(pixelRows[row], texelRows[row], sizeof(std::uint32_t) * static_cast<std::size_t>(count));
    }
    return;
  }
  const bool tinted = loop_ == Loop::tintedCopy || loop_ == Loop::tintedBlend;
  const bool blended = loop_ == Loop::blend || loop_ == Loop::tintedBlend;
  layEachRow(pixelRows, texelRows, rows, columns, count, tinted, blended, low_, high_);
}

}  // namespace carom
