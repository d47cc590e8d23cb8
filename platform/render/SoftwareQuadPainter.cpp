#include "platform/render/SoftwareQuadPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/QuadRowLayer.h"
#include "platform/render/QuadTint.h"
#include "platform/render/TexelWalk.h"
#include "platform/render/UprightRowLayer.h"

namespace carom {
namespace {

constexpr float kOne = 65536.0f;
// The x range of pixel centres where a parameter, linear along the row, lies in [0, 1).
bool narrow(float atZero, float perX, float& from, float& to) {
  if (std::fabs(perX) < 1e-9f) return atZero >= 0.0f && atZero < 1.0f;
  const float a = -atZero / perX;
  const float b = (1.0f - atZero) / perX;
  from = std::max(from, std::min(a, b));
  to = std::min(to, std::max(a, b));
  return from < to;
}

// The pixel columns first..last whose centres lie in [from, to) along a row, cut to low..high. The
// bounds are kept a little beyond low..high before they become whole numbers, which is as cheap as
// a conversion and keeps far-off (or not-a-number) bounds in range: those give an empty run.
struct Columns {
  int first, last;
};
[[gnu::always_inline]] inline Columns columnsBetween(float from, float to, int low, int high) {
  const auto ceilWithin = [low, high](float v) {
    const float lowest = static_cast<float>(low - 1);
    const float highest = static_cast<float>(high + 2);
    const float kept = v > lowest ? std::min(v, highest) : lowest;
    const int whole = static_cast<int>(kept);
    return whole + (static_cast<float>(whole) < kept ? 1 : 0);
  };
  return {std::max(low, ceilWithin(from - 0.5f)), std::min(high, ceilWithin(to - 0.5f) - 1)};
}

}  // namespace

bool SoftwareQuadPainter::isParallelogram(const SDL_Vertex* v) {
  constexpr float kSlack = 0.5f;
  return std::fabs(v[0].position.x + v[2].position.x - v[1].position.x - v[3].position.x) <= kSlack &&
         std::fabs(v[0].position.y + v[2].position.y - v[1].position.y - v[3].position.y) <= kSlack;
}

void SoftwareQuadPainter::paint(SoftwareCanvas& canvas, const TexturePicture& picture, const SDL_Vertex* v) {
  // Texels outside the visible rectangle are clear: nothing of a clear picture shows.
  const SDL_Rect& visible = picture.visible;
  if (visible.w <= 0 || visible.h <= 0) return;
  const SDL_FPoint p0 = v[0].position;
  const SDL_FPoint e1{v[1].position.x - p0.x, v[1].position.y - p0.y};
  const SDL_FPoint e3{v[3].position.x - p0.x, v[3].position.y - p0.y};
  const float det = e1.x * e3.y - e1.y * e3.x;
  if (std::fabs(det) < 1e-6f) return;
  // Where a pixel lies along the quad's sides (s from corner 0 to 1, t from 0 to 3), per pixel
  // across and down.
  const float sPerX = e3.y / det, sPerY = -e3.x / det;
  const float tPerX = -e1.y / det, tPerY = e1.x / det;
  // The texel under a point of the quad, in texels, from s and t.
  const float w = static_cast<float>(picture.width);
  const float h = static_cast<float>(picture.height);
  const float u0 = v[0].tex_coord.x * w, uS = (v[1].tex_coord.x - v[0].tex_coord.x) * w,
              uT = (v[3].tex_coord.x - v[0].tex_coord.x) * w;
  const float v0 = v[0].tex_coord.y * h, vS = (v[1].tex_coord.y - v[0].tex_coord.y) * h,
              vT = (v[3].tex_coord.y - v[0].tex_coord.y) * h;
  const float uPerX = uS * sPerX + uT * tPerX;
  const float vPerX = vS * sPerX + vT * tPerX;
  const std::int64_t uStep = std::lround(uPerX * kOne);
  const std::int64_t vStep = std::lround(vPerX * kOne);

  float minX = p0.x, maxX = p0.x, minY = p0.y, maxY = p0.y;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, v[i].position.x);
    maxX = std::max(maxX, v[i].position.x);
    minY = std::min(minY, v[i].position.y);
    maxY = std::max(maxY, v[i].position.y);
  }
  const int rowFirst = std::max(0, static_cast<int>(std::floor(minY)));
  const int rowLast = std::min(canvas.height() - 1, static_cast<int>(std::ceil(maxY)));
  const int columnFirst = std::max(0, static_cast<int>(std::floor(minX)));
  const int columnLast = std::min(canvas.width() - 1, static_cast<int>(std::ceil(maxX)));
  if (rowFirst > rowLast || columnFirst > columnLast) return;

  const QuadTint tint(v[0].color, picture.opaque);
  // s and t where a row's centre line meets x = 0, and the walk from a pixel column along the row.
  const auto atZero = [&](int row) {
    const float dy = static_cast<float>(row) + 0.5f - p0.y;
    return SDL_FPoint{sPerY * dy - sPerX * p0.x, tPerY * dy - tPerX * p0.x};
  };
  const auto walkFrom = [&](int column, SDL_FPoint st) {
    const float xc = static_cast<float>(column) + 0.5f;
    const float s = st.x + sPerX * xc;
    const float t = st.y + tPerX * xc;
    return TexelWalk{static_cast<std::int64_t>((u0 + uS * s + uT * t) * kOne + 0.5f),
                     static_cast<std::int64_t>((v0 + vS * s + vT * t) * kOne + 0.5f), uStep, vStep};
  };

  // An upright quad whose texels run across with x and down with y covers the same pixels from the
  // same texel columns in every row: only the texel row is worked out again.
  if (sPerY == 0.0f && tPerX == 0.0f && uT == 0.0f && vS == 0.0f) {
    const SDL_FPoint top = atZero(rowFirst);
    float from = -1e30f;
    float to = 1e30f;
    if (!narrow(top.x, sPerX, from, to)) return;
    const auto [first, last] = columnsBetween(from, to, columnFirst, columnLast);
    if (first > last) return;
    const TexelWalk across = walkFrom(first, top);
    // Wider quads are laid in strips, each with its own texel columns.
    for (int strip = 0; strip <= last - first; strip += SoftwareCanvas::kSpan) {
      UprightRowLayer layer(canvas, picture, tint, first, across,
                            {strip, std::min(last - first, strip + SoftwareCanvas::kSpan - 1)});
      // t and v as atZero and walkFrom give them, less the terms that are zero here.
      layer.lay({rowFirst, rowLast, tPerY, p0.y, v0, vT});
      const PaintedArea& painted = layer.painted();
      canvas.touch(painted.left, painted.top, painted.right, painted.bottom);
    }
    return;
  }

  QuadRowLayer layer(canvas, picture, tint, uStep, vStep);
  const bool clearMargins = visible.x > 0 || visible.y > 0 || visible.w < picture.width || visible.h < picture.height;
  for (int row = rowFirst; row <= rowLast; ++row) {
    const SDL_FPoint st = atZero(row);
    float from = -1e30f;
    float to = 1e30f;
    if (!narrow(st.x, sPerX, from, to) || !narrow(st.y, tPerX, from, to)) continue;
    const auto [first, last] = columnsBetween(from, to, columnFirst, columnLast);
    if (first > last) continue;
    const TexelWalk walk = walkFrom(first, st);
    const Steps all{0, last - first};
    WalkSteps steps;
    steps.inside = walk.downWithin(walk.acrossWithin(all, 0, picture.width), 0, picture.height);
    steps.shown = clearMargins
                      ? walk.downWithin(walk.acrossWithin(steps.inside, visible.x, visible.w), visible.y, visible.h)
                      : steps.inside;
    layer.lay(row, first, last - first + 1, walk, steps);
  }
  layer.finish();
  // Only what was laid down is copied out of the canvas.
  const PaintedArea& painted = layer.painted();
  canvas.touch(painted.left, painted.top, painted.right, painted.bottom);
}

}  // namespace carom
