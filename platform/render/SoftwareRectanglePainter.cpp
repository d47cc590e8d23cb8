#include "platform/render/SoftwareRectanglePainter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/PixelLanes.h"
#include "platform/render/QuadTint.h"

namespace carom {
namespace {

struct Span {
  int first = 0;
  int last = -1;
};

// The pixels SDL's software renderer gives a rectangle along one side: from the start cut to a
// whole pixel, for the length cut to whole pixels (at least `least`), within [0, limit).
struct Side {
  int from = 0;
  int length = 0;
  Span shown;
};

Side sideOf(float from, float length, int least, int limit) {
  constexpr float kReach = 1e7f;
  Side side;
  if (!std::isfinite(from) || !std::isfinite(length)) return side;
  side.from = static_cast<int>(std::clamp(from, -kReach, kReach));
  side.length = std::max(least, static_cast<int>(std::min(length, kReach)));
  side.shown = {std::max(0, side.from), std::min(limit - 1, side.from + side.length - 1)};
  return side;
}

// Texel positions along one side in 16.16 fixed point: the texel under the centre of the first
// pixel, and the step per pixel (negative when mirrored).
struct SourceSteps {
  std::int64_t start = 0;
  std::int64_t step = 0;
};

SourceSteps stepsAlong(int sourceFrom, int sourceLength, const Side& side, bool mirrored) {
  const double perPixel = static_cast<double>(sourceLength) / side.length;
  const double along = (side.shown.first - side.from + 0.5) * perPixel;
  const double start = mirrored ? sourceFrom + sourceLength - along : sourceFrom + along;
  return {static_cast<std::int64_t>(std::floor(start * 65536.0)),
          std::llround((mirrored ? -perPixel : perPixel) * 65536.0)};
}

// Eight-pixel blocks live only inside the inlined loop below: none crosses a call.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

// One premultiplied colour laid over `rows` rows of count pixels, `stride` pixels apart: as
// blendSpan lays it, with the colour's lanes and the kept share worked out once. Inlined into its
// caller, as clang accepts wide vectors passed by value only between inlined functions.
[[gnu::always_inline]] inline void blendColourRows(std::uint32_t* pixels, int stride, int rows, int count,
                                                   std::uint32_t colour) {
  using Wide = PixelLanesOf<8>;
  using Narrow = PixelLanesOf<4>;
  const std::uint32_t kept = 255u - (colour >> 24);
  const Wide::Pixels wideColour = Wide::Pixels{} + colour;
  const Wide::Pixels wideKept = Wide::pairs(Wide::Pixels{} + kept);
  const Narrow::Pixels narrowColour = Narrow::Pixels{} + colour;
  const Narrow::Pixels narrowKept = Narrow::pairs(Narrow::Pixels{} + kept);
  for (int row = 0; row < rows; ++row, pixels += stride) {
    int done = 0;
    for (; done + Wide::kWidth <= count; done += Wide::kWidth) {
      Wide::store(pixels + done, wideColour + Wide::scaled(Wide::load(pixels + done), wideKept, wideKept));
    }
    for (; done < count; done += Narrow::kWidth) {
      const int n = std::min(Narrow::kWidth, count - done);
      Narrow::store(pixels + done, narrowColour + Narrow::scaled(Narrow::load(pixels + done, n), narrowKept, narrowKept),
                    n);
    }
  }
}

CAROM_WIDE_PIXEL_LOOP void blendColour(std::uint32_t* pixels, int stride, int rows, int count, std::uint32_t colour) {
  blendColourRows(pixels, stride, rows, count, colour);
}

}  // namespace

void SoftwareRectanglePainter::paint(SoftwareCanvas& canvas, const TexturePicture& picture, const SDL_Rect& source,
                                     const SDL_FRect& target, int flip, SDL_Color colour, bool replace) {
  paintWithin(canvas, picture, source, target, flip, colour, replace, {0, 0, canvas.width(), canvas.height()});
}

bool SoftwareRectanglePainter::coversCanvas(const SoftwareCanvas& canvas, const SDL_FRect& target) {
  const Side across = sideOf(target.x, target.w, 0, canvas.width());
  const Side down = sideOf(target.y, target.h, 0, canvas.height());
  return across.length > 0 && down.length > 0 && across.from <= 0 && down.from <= 0 &&
         across.shown.last == canvas.width() - 1 && down.shown.last == canvas.height() - 1;
}

void SoftwareRectanglePainter::paintWithin(SoftwareCanvas& canvas, const TexturePicture& picture,
                                           const SDL_Rect& source, const SDL_FRect& target, int flip,
                                           SDL_Color colour, bool replace, const SDL_Rect& within) {
  if (picture.argb.empty() || source.w <= 0 || source.h <= 0) return;
  const Side across = sideOf(target.x, target.w, 0, canvas.width());
  const Side down = sideOf(target.y, target.h, 0, canvas.height());
  const Span columns = across.shown;
  const Span rows = down.shown;
  if (across.length <= 0 || down.length <= 0 || columns.first > columns.last || rows.first > rows.last) return;
  // Texel steps run from the whole rectangle's first pixel, so a part is laid as the whole is.
  const Span laidColumns{std::max(columns.first, within.x), std::min(columns.last, within.x + within.w - 1)};
  const Span laidRows{std::max(rows.first, within.y), std::min(rows.last, within.y + within.h - 1)};
  if (laidColumns.first > laidColumns.last || laidRows.first > laidRows.last) return;
  canvas.touch(laidColumns.first, laidRows.first, laidColumns.last, laidRows.last);
  const bool mirroredX = flip & SDL_FLIP_HORIZONTAL;
  const SourceSteps columnSteps = stepsAlong(source.x, source.w, across, mirroredX);
  const SourceSteps rowSteps = stepsAlong(source.y, source.h, down, flip & SDL_FLIP_VERTICAL);
  // Texels from the source rectangle only, however the fixed point rounds at its edges.
  const int firstU = std::max(0, source.x), lastU = std::min(picture.width, source.x + source.w) - 1;
  const int firstV = std::max(0, source.y), lastV = std::min(picture.height, source.y + source.h) - 1;
  if (firstU > lastU || firstV > lastV) return;
  const bool unscaled = columnSteps.step == 65536;
  // Replacing is for opaque art under an opaque colour, which the tint copies.
  const QuadTint tint(colour, picture.opaque || replace);
  const int count = columns.last - columns.first + 1;
  const int skipped = laidColumns.first - columns.first;
  const int laid = laidColumns.last - laidColumns.first + 1;
  const int u0 = static_cast<int>(std::clamp<std::int64_t>(columnSteps.start >> 16, firstU, lastU));
  // Rows shown at their own size need no gathering.
  const bool straight = unscaled && u0 + count - 1 <= lastU;
  std::uint32_t colours[SoftwareCanvas::kSpan];
  std::int64_t v = rowSteps.start + static_cast<std::int64_t>(laidRows.first - rows.first) * rowSteps.step;
  for (int row = laidRows.first; row <= laidRows.last; ++row, v += rowSteps.step) {
    const std::uint32_t* texels =
        picture.argb.data() + static_cast<std::size_t>(std::clamp<std::int64_t>(v >> 16, firstV, lastV)) * picture.width;
    std::uint32_t* pixels = canvas.row(row) + laidColumns.first;
    if (straight) {
      tint.lay(pixels, texels + u0 + skipped, laid);
      continue;
    }
    std::int64_t u = columnSteps.start + static_cast<std::int64_t>(skipped) * columnSteps.step;
    for (int done = 0; done < laid; done += SoftwareCanvas::kSpan) {
      const int n = std::min(SoftwareCanvas::kSpan, laid - done);
      for (int i = 0; i < n; ++i, u += columnSteps.step) colours[i] = texels[std::clamp<std::int64_t>(u >> 16, firstU, lastU)];
      tint.lay(pixels + done, colours, n);
    }
  }
}

void SoftwareRectanglePainter::fill(SoftwareCanvas& canvas, const SDL_FRect& target, SDL_Color colour, bool replace) {
  if (colour.a == 0 && !replace) return;
  // SDL fills at least a pixel each way.
  const Span columns = sideOf(target.x, target.w, 1, canvas.width()).shown;
  const Span rows = sideOf(target.y, target.h, 1, canvas.height()).shown;
  if (columns.first > columns.last || rows.first > rows.last) return;
  canvas.touch(columns.first, rows.first, columns.last, rows.last);
  const std::uint32_t premultiplied = SoftwareCanvas::premultiplied(
      (std::uint32_t{colour.a} << 24) | (std::uint32_t{colour.r} << 16) | (std::uint32_t{colour.g} << 8) | colour.b);
  const int count = columns.last - columns.first + 1;
  if (!replace && colour.a != 255) {
    blendColour(canvas.row(rows.first) + columns.first, canvas.width(), rows.last - rows.first + 1, count, premultiplied);
    return;
  }
  for (int row = rows.first; row <= rows.last; ++row) {
    std::uint32_t* pixels = canvas.row(row) + columns.first;
    std::fill(pixels, pixels + count, premultiplied);
  }
}

}  // namespace carom
