#include "platform/render/SoftwareRectanglePainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace carom {
namespace {

struct Span {
  int first = 0;
  int last = -1;
};

// The pixels whose centres lie in [from, from + length), within [0, limit).
Span pixelsIn(float from, float length, int limit) {
  return {std::max(0, static_cast<int>(std::ceil(from - 0.5f))),
          std::min(limit - 1, static_cast<int>(std::ceil(from + length - 0.5f)) - 1)};
}

// As SDL modulates a texture by a colour, on premultiplied texels: each channel by its tint and
// the tint's alpha, out of 255 * 255.
void tint(std::uint32_t* colours, int count, SDL_Color colour) {
  const bool white = colour.r == 255 && colour.g == 255 && colour.b == 255;
  if (white) {
    if (colour.a != 255) SoftwareCanvas::fadeSpan(colours, count, colour.a);
    return;
  }
  const std::uint32_t byRed = std::uint32_t{colour.r} * colour.a, byGreen = std::uint32_t{colour.g} * colour.a,
                      byBlue = std::uint32_t{colour.b} * colour.a, byAlpha = std::uint32_t{colour.a} * 255u;
  const auto channel = [](std::uint32_t c, std::uint32_t by) { return (c * by + 32512u) / 65025u; };
  for (int i = 0; i < count; ++i) {
    const std::uint32_t c = colours[i];
    colours[i] = (channel(c >> 24, byAlpha) << 24) | (channel((c >> 16) & 0xFFu, byRed) << 16) |
                 (channel((c >> 8) & 0xFFu, byGreen) << 8) | channel(c & 0xFFu, byBlue);
  }
}

// Texel positions along one side in 16.16 fixed point: the texel under the centre of the first
// pixel, and the step per pixel (negative when mirrored).
struct Steps {
  std::int64_t start = 0;
  std::int64_t step = 0;
};

Steps stepsAlong(int sourceFrom, int sourceLength, float targetFrom, float targetLength, int firstPixel,
                 bool mirrored) {
  const double perPixel = static_cast<double>(sourceLength) / targetLength;
  const double along = (firstPixel + 0.5 - targetFrom) * perPixel;
  const double start = mirrored ? sourceFrom + sourceLength - along : sourceFrom + along;
  return {static_cast<std::int64_t>(std::floor(start * 65536.0)),
          std::llround((mirrored ? -perPixel : perPixel) * 65536.0)};
}

}  // namespace

void SoftwareRectanglePainter::paint(SoftwareCanvas& canvas, const TexturePicture& picture, const SDL_Rect& source,
                                     const SDL_FRect& target, int flip, SDL_Color colour, bool replace) {
  if (picture.argb.empty() || source.w <= 0 || source.h <= 0 || !(target.w > 0.0f) || !(target.h > 0.0f)) return;
  const Span columns = pixelsIn(target.x, target.w, canvas.width());
  const Span rows = pixelsIn(target.y, target.h, canvas.height());
  if (columns.first > columns.last || rows.first > rows.last) return;
  canvas.touch(columns.first, rows.first, columns.last, rows.last);
  const bool mirroredX = flip & SDL_FLIP_HORIZONTAL;
  const Steps across = stepsAlong(source.x, source.w, target.x, target.w, columns.first, mirroredX);
  const Steps down = stepsAlong(source.y, source.h, target.y, target.h, rows.first, flip & SDL_FLIP_VERTICAL);
  // Texels from the source rectangle only, however the fixed point rounds at its edges.
  const int firstU = std::max(0, source.x), lastU = std::min(picture.width, source.x + source.w) - 1;
  const int firstV = std::max(0, source.y), lastV = std::min(picture.height, source.y + source.h) - 1;
  if (firstU > lastU || firstV > lastV) return;
  const bool unscaled = across.step == 65536;
  const bool plain = colour.r == 255 && colour.g == 255 && colour.b == 255 && colour.a == 255;
  const int count = columns.last - columns.first + 1;
  std::uint32_t colours[SoftwareCanvas::kSpan];
  std::int64_t v = down.start;
  for (int row = rows.first; row <= rows.last; ++row, v += down.step) {
    const std::uint32_t* texels =
        picture.argb.data() + static_cast<std::size_t>(std::clamp<std::int64_t>(v >> 16, firstV, lastV)) * picture.width;
    std::uint32_t* pixels = canvas.row(row) + columns.first;
    const int u0 = static_cast<int>(std::clamp<std::int64_t>(across.start >> 16, firstU, lastU));
    if (unscaled && plain && u0 + count - 1 <= lastU) {
      // Rows shown at their own size need no gathering.
      if (replace) {
        std::memcpy(pixels, texels + u0, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
      } else {
        SoftwareCanvas::blendSpan(pixels, texels + u0, count);
      }
      continue;
    }
    std::int64_t u = across.start;
    for (int done = 0; done < count; done += SoftwareCanvas::kSpan) {
      const int n = std::min(SoftwareCanvas::kSpan, count - done);
      for (int i = 0; i < n; ++i, u += across.step) colours[i] = texels[std::clamp<std::int64_t>(u >> 16, firstU, lastU)];
      if (!plain) tint(colours, n, colour);
      if (replace && colour.a == 255) {
        std::memcpy(pixels + done, colours, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
      } else {
        SoftwareCanvas::blendSpan(pixels + done, colours, n);
      }
    }
  }
}

void SoftwareRectanglePainter::fill(SoftwareCanvas& canvas, const SDL_FRect& target, SDL_Color colour, bool replace) {
  if (!(target.w > 0.0f) || !(target.h > 0.0f) || (colour.a == 0 && !replace)) return;
  const Span columns = pixelsIn(target.x, target.w, canvas.width());
  const Span rows = pixelsIn(target.y, target.h, canvas.height());
  if (columns.first > columns.last || rows.first > rows.last) return;
  canvas.touch(columns.first, rows.first, columns.last, rows.last);
  const std::uint32_t premultiplied = SoftwareCanvas::premultiplied(
      (std::uint32_t{colour.a} << 24) | (std::uint32_t{colour.r} << 16) | (std::uint32_t{colour.g} << 8) | colour.b);
  const int count = columns.last - columns.first + 1;
  std::uint32_t colours[SoftwareCanvas::kSpan];
  std::fill(colours, colours + std::min(count, SoftwareCanvas::kSpan), premultiplied);
  for (int row = rows.first; row <= rows.last; ++row) {
    std::uint32_t* pixels = canvas.row(row) + columns.first;
    if (replace || colour.a == 255) {
      std::fill(pixels, pixels + count, premultiplied);
      continue;
    }
    for (int done = 0; done < count; done += SoftwareCanvas::kSpan) {
      SoftwareCanvas::blendSpan(pixels + done, colours, std::min(SoftwareCanvas::kSpan, count - done));
    }
  }
}

}  // namespace carom
