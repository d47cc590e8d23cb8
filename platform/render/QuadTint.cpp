/*
 * Lays rows of 32-bit texels onto rows of canvas pixels, multiplied by a tint and blended over
 * what is there where the colour calls for it. The constructor settles the loop and the tint's
 * factors once; the lay calls turn that choice into template arguments, so the pixel loops carry
 * no tests for it. A fetch type says where texels come from (the next in a row, picked by column,
 * or walked in 16.16 steps), and one block routine serves all three. Nothing is clipped here:
 * rows, columns and walks must already lie inside the picture and the canvas.
 */
#include "platform/render/QuadTint.h"

#include <cstring>

#include "platform/render/PixelLanes.h"
#include "platform/render/SoftwareCanvas.h"

// As in PixelLanes.h: the eight-pixel blocks never cross a call.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace carom {
namespace {

// Width texels straight into registers: the next ones of a row, those of a texel row at the given
// columns, or those under a walk over the picture.
struct RowTexels {
  // Points at the texel of the row's first pixel, so one offset counts pixels and texels alike.
  const std::uint32_t* texels;
  template <int Width>
  [[gnu::always_inline]] typename PixelLanesOf<Width>::Pixels fetch(int at, int n) const {
    return PixelLanesOf<Width>::load(texels + at, n);
  }
};

struct ColumnTexels {
  const std::uint32_t* texelRow;
  // One entry for each pixel, counted in texels from texelRow; the same list serves every row of a
  // call.
  const int* columns;
  template <int Width>
  [[gnu::always_inline]] typename PixelLanesOf<Width>::Pixels fetch(int at, int n) const {
    typename PixelLanesOf<Width>::Pixels picked{};
    // Columns past n are not read, so a last block of three needs no fourth entry in the list; its
    // spare lanes hold 0.
    for (int i = 0; i < Width; ++i) picked[i] = i < n ? texelRow[columns[at + i]] : 0u;
    return picked;
  }
};

// The walk's offsets over the first Width pixels, as many lanes.
template <int Width>
struct WalkLanes {
  typename PixelLanesOf<Width>::Pixels u, v;
  explicit WalkLanes(const TexelTrack& track) {
    // Lane i holds i steps: a du of 0x8000, half a texel, gives 0, 0x8000, 0x10000, 0x18000. A
    // backward step works by unsigned wrap-around: minus one texel is 0xFFFF0000, and adding it to
    // 0x50000 leaves 0x40000.
    for (int i = 0; i < Width; ++i) {
      u[i] = static_cast<std::uint32_t>(i) * track.du;
      v[i] = static_cast<std::uint32_t>(i) * track.dv;
    }
  }
};

struct WalkedTexels {
  // Copied out of the track: the pixels stored between blocks cannot be taken to change them.
  const std::uint32_t* texels;
  std::uint32_t width, du, dv;
  // Both widths are worked out once for the track and hold for all its rows, since only u and v
  // differ from row to row.
  WalkLanes<8> wide;
  WalkLanes<4> narrow;
  // Where the row being laid starts.
  std::uint32_t u = 0, v = 0;
  explicit WalkedTexels(const TexelTrack& track)
      : texels(track.texels),
        width(static_cast<std::uint32_t>(track.width)),
        du(track.du),
        dv(track.dv),
        wide(track),
        narrow(track) {}
  // Where each texel lies is worked out in the lanes, a block at a time.
  template <int Width>
  [[gnu::always_inline]] typename PixelLanesOf<Width>::Pixels fetch(int at, int n) const {
    using Pixels = typename PixelLanesOf<Width>::Pixels;
    // Chosen at compile time by the block's width. The return type is spelled out to keep a
    // reference; a deduced one would copy the lanes at each block.
    const WalkLanes<Width>& along = [this]() -> const WalkLanes<Width>& {
      if constexpr (Width == 8) {
        return wide;
      } else {
        return narrow;
      }
    }();
    const std::uint32_t steps = static_cast<std::uint32_t>(at);
    // Each block starts from the row's own u and v plus at steps, so nothing is carried from block
    // to block; lane i stands at u + (at + i) * du.
    const Pixels atU = along.u + (u + steps * du), atV = along.v + (v + steps * dv);
    // The upper sixteen bits are the whole texel. With a width of 256, atU 0x00058000 and atV
    // 0x00020000 give 2 * 256 + 5 = 517. Rows of texels must therefore follow each other without
    // gaps.
    const Pixels index = (atV >> 16) * width + (atU >> 16);
    Pixels picked{};
    // Lanes past n may have stepped off the picture, so their index is worked out but not read
    // through.
    for (int i = 0; i < Width; ++i) picked[i] = i < n ? texels[index[i]] : 0u;
    return picked;
  }
};

// The tint's lane factors, spread over every lane once per row rather than once per block.
template <int Width>
struct TintLanes {
  typename PixelLanesOf<Width>::Pixels low, high;
  TintLanes(std::uint32_t lowFactors, std::uint32_t highFactors)
      : low(typename PixelLanesOf<Width>::Pixels{} + lowFactors),
        high(typename PixelLanesOf<Width>::Pixels{} + highFactors) {}
};

// Tints before it blends, because the blend needs the texel's final alpha to know how much of the
// pixel stays. Without Blended the old pixels are not loaded at all. n is below Width only in a
// row's last block.
template <int Width, bool Tinted, bool Blended, class Texels>
[[gnu::always_inline]] inline void layBlock(std::uint32_t* pixels, const Texels& texels, int at, int n,
                                            const TintLanes<Width>& tint) {
  using Lanes = PixelLanesOf<Width>;
  typename Lanes::Pixels colours = texels.template fetch<Width>(at, n);
  if constexpr (Tinted) colours = Lanes::scaled(colours, tint.low, tint.high);
  if constexpr (Blended) colours = Lanes::over(Lanes::load(pixels + at, n), colours);
  Lanes::store(pixels + at, colours, n);
}

// Eight pixels a step, then four, then the last few.
template <bool Tinted, bool Blended, class Texels>
[[gnu::always_inline]] inline void layRowOf(std::uint32_t* pixels, const Texels& texels, int count,
                                            const TintLanes<8>& wide, const TintLanes<4>& narrow) {
  // For 23 pixels: two blocks of eight reach 16, one of four reaches 20, and a four-lane block
  // with n = 3 does the rest. A count of 0 lays nothing.
  int done = 0;
  for (; done + 8 <= count; done += 8) layBlock<8, Tinted, Blended>(pixels, texels, done, 8, wide);
  if (done + 4 <= count) {
    layBlock<4, Tinted, Blended>(pixels, texels, done, 4, narrow);
    done += 4;
  }
  if (done < count) layBlock<4, Tinted, Blended>(pixels, texels, done, count - done, narrow);
}

template <bool Gathered, bool Tinted, bool Blended>
[[gnu::always_inline]] inline void layRowsOf(std::uint32_t* const* pixelRows, const std::uint32_t* const* texelRows,
                                             int rows, const int* columns, int count, std::uint32_t low,
                                             std::uint32_t high) {
  const TintLanes<8> wide(low, high);
  const TintLanes<4> narrow(low, high);
  for (int row = 0; row < rows; ++row) {
    if constexpr (Gathered) {
      layRowOf<Tinted, Blended>(pixelRows[row], ColumnTexels{texelRows[row], columns}, count, wide, narrow);
    } else {
      layRowOf<Tinted, Blended>(pixelRows[row], RowTexels{texelRows[row]}, count, wide, narrow);
    }
  }
}

// Turns the two flags into one of four loops for the whole batch. The case with both comes first,
// as either single test would also accept it.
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
  // No columns means consecutive texels; this is settled once here rather than at each block.
  if (columns) return layRowsPicked<true>(pixelRows, texelRows, rows, columns, count, tinted, blended, low, high);
  layRowsPicked<false>(pixelRows, texelRows, rows, columns, count, tinted, blended, low, high);
}

// One fetcher serves the batch, with only its start moved for each row, so all rows must share the
// track; their counts may differ.
template <bool Tinted, bool Blended>
[[gnu::always_inline]] inline void layWalkedOf(const TexelTrack& track, const TrackRow* rows, int count,
                                               std::uint32_t low, std::uint32_t high) {
  WalkedTexels texels(track);
  const TintLanes<8> wide(low, high);
  const TintLanes<4> narrow(low, high);
  for (int row = 0; row < count; ++row) {
    texels.u = rows[row].u;
    texels.v = rows[row].v;
    layRowOf<Tinted, Blended>(rows[row].pixels, texels, rows[row].count, wide, narrow);
  }
}

CAROM_WIDE_PIXEL_LOOP void layWalkedRows(const TexelTrack& track, const TrackRow* rows, int count, bool tinted,
                                         bool blended, std::uint32_t low, std::uint32_t high) {
  if (tinted && blended) return layWalkedOf<true, true>(track, rows, count, low, high);
  if (tinted) return layWalkedOf<true, false>(track, rows, count, low, high);
  if (blended) return layWalkedOf<false, true>(track, rows, count, low, high);
  layWalkedOf<false, false>(track, rows, count, low, high);
}

}  // namespace

// White at full alpha changes nothing, so the factors stay 0 and the untinted loops leave them
// unused. White at alpha 128 still counts as a tint, since the alpha scales every channel.
QuadTint::QuadTint(SDL_Color tint, bool opaquePicture) {
  const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
  // The blend may be skipped only if picture and tint both have full alpha, for then no old pixel
  // shows through.
  const bool opaque = opaquePicture && tint.a == 255;
  if (white && tint.a == 255) {
    loop_ = opaque ? Loop::copy : Loop::blend;
    return;
  }
  loop_ = opaque ? Loop::tintedCopy : Loop::tintedBlend;
  const std::uint32_t by = SoftwareCanvas::premultipliedBy(
      tint.a, (std::uint32_t{tint.r} << 16) | (std::uint32_t{tint.g} << 8) | std::uint32_t{tint.b});
  // Splits the four bytes into two pairs with a spare byte above each: 0x80402010 gives 0x00400010
  // and 0x00800020.
  low_ = by & 0x00FF00FFu;
  high_ = (by >> 8) & 0x00FF00FFu;
}

void QuadTint::lay(std::uint32_t* pixels, const std::uint32_t* texels, int count) const {
  layRows(&pixels, &texels, 1, nullptr, count);
}

void QuadTint::layGathered(std::uint32_t* pixels, const std::uint32_t* texelRow, const int* columns, int count) const {
  layRows(&pixels, &texelRow, 1, columns, count);
}

void QuadTint::layWalked(const TexelTrack& track, const TrackRow* rows, int count) const {
  layWalkedRows(track, rows, count, tinted(), blended(), low_, high_);
}

void QuadTint::layRows(std::uint32_t* const* pixelRows, const std::uint32_t* const* texelRows, int rows,
                       const int* columns, int count) const {
  // Only consecutive, unchanged texels can be copied as bytes; picked columns go through the loop
  // even without a tint. The count must not be negative, as the cast would make it huge.
  if (loop_ == Loop::copy && !columns) {
    for (int row = 0; row < rows; ++row) {
      std::memcpy(pixelRows[row], texelRows[row], sizeof(std::uint32_t) * static_cast<std::size_t>(count));
    }
    return;
  }
  layEachRow(pixelRows, texelRows, rows, columns, count, tinted(), blended(), low_, high_);
}

}  // namespace carom
