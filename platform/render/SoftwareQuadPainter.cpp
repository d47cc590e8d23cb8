#include "platform/render/SoftwareQuadPainter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "platform/render/QuadTint.h"

namespace carom {
namespace {

constexpr float kOne = 65536.0f;
constexpr std::int64_t kOneTexel = 1 << 16;

// The x range of pixel centres where a parameter, linear along the row, lies in [0, 1).
bool narrow(float atZero, float perX, float& from, float& to) {
  if (std::fabs(perX) < 1e-9f) return atZero >= 0.0f && atZero < 1.0f;
  const float a = -atZero / perX;
  const float b = (1.0f - atZero) / perX;
  from = std::max(from, std::min(a, b));
  to = std::min(to, std::max(a, b));
  return from < to;
}

// a / b rounded down, for b > 0; a step of one texel is a shift.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  if (b == kOneTexel) return a >> 16;
  return a / b - (a % b != 0 && a < 0 ? 1 : 0);
}
std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { return -floorDiv(-a, b); }

// Steps from..to along a row of pixels.
struct Steps {
  int from = 0;
  int to = -1;
  bool empty() const { return from > to; }
  // The steps i of these where start + i * step lies in [low, high).
  Steps within(std::int64_t start, std::int64_t step, std::int64_t low, std::int64_t high) const {
    std::int64_t first = from, last = to;
    if (step == 0) {
      if (start < low || start >= high) last = first - 1;
    } else if (step > 0) {
      first = std::max(first, ceilDiv(low - start, step));
      last = std::min(last, floorDiv(high - 1 - start, step));
    } else {
      first = std::max(first, ceilDiv(start - high + 1, -step));
      last = std::min(last, floorDiv(start - low, -step));
    }
    return {static_cast<int>(first), static_cast<int>(std::max(last, first - 1))};
  }
};

// The texel coordinates (16.16) under the pixels of a row, from its first, stepping by du, dv.
struct TexelWalk {
  std::int64_t u, v, du, dv;
  Steps acrossWithin(Steps steps, int left, int width) const {
    return steps.within(u, du, std::int64_t{left} << 16, std::int64_t{left + width} << 16);
  }
  Steps downWithin(Steps steps, int top, int height) const {
    return steps.within(v, dv, std::int64_t{top} << 16, std::int64_t{top + height} << 16);
  }
};

// The steps of a walk whose texels lie in the picture, and of those the ones that can show.
struct WalkSteps {
  Steps inside;
  Steps shown;
};

// The bounds of the pixels laid down, row by row from the top.
struct PaintedArea {
  int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
  void add(int from, int to, int row) {
    left = std::min(left, from);
    right = std::max(right, to);
    top = std::min(top, row);
    bottom = row;
  }
};

// Lays the pixels of one row of a quad: rows of texels shown at their own size straight from the
// picture, others gathered a span at a time; steps that fall off the picture by rounding at the
// quad's edges take its nearest edge texel.
class RowLayer {
 public:
  RowLayer(SoftwareCanvas& canvas, const TexturePicture& picture, const QuadTint& tint)
      : canvas_(canvas), picture_(picture), tint_(tint) {}

  void lay(int row, int first, int count, const TexelWalk& walk, const WalkSteps& steps) {
    std::uint32_t* pixels = canvas_.row(row) + first;
    if (!steps.shown.empty()) {
      layInside(pixels, walk, steps.shown);
      painted.add(first + steps.shown.from, first + steps.shown.to, row);
    }
    const int before = steps.inside.empty() ? count : steps.inside.from;
    const int after = steps.inside.empty() ? count : steps.inside.to + 1;
    if (before > 0) {
      layClamped(pixels, walk, {0, before - 1});
      painted.add(first, first + before - 1, row);
    }
    if (after < count) {
      layClamped(pixels, walk, {after, count - 1});
      painted.add(first + after, first + count - 1, row);
    }
  }

  PaintedArea painted;

 private:
  void layInside(std::uint32_t* pixels, const TexelWalk& walk, Steps steps) {
    int u = static_cast<int>(walk.u + steps.from * walk.du), v = static_cast<int>(walk.v + steps.from * walk.dv);
    const int du = static_cast<int>(walk.du), dv = static_cast<int>(walk.dv);
    const std::uint32_t* texels = picture_.argb.data();
    const int count = steps.to - steps.from + 1;
    pixels += steps.from;
    if (dv == 0 && du == kOneTexel) {
      tint_.lay(pixels, texels + (v >> 16) * picture_.width + (u >> 16), count);
      return;
    }
    if (dv == 0 && count <= SoftwareCanvas::kSpan) {
      layStretched(pixels, texels + (v >> 16) * picture_.width, u, du, count);
      return;
    }
    std::uint32_t colours[SoftwareCanvas::kSpan];
    for (int done = 0; done < count; done += SoftwareCanvas::kSpan) {
      const int n = std::min(SoftwareCanvas::kSpan, count - done);
      if (dv == 0) {
        const std::uint32_t* row = texels + (v >> 16) * picture_.width;
        for (int i = 0; i < n; ++i, u += du) colours[i] = row[u >> 16];
      } else {
        for (int i = 0; i < n; ++i, u += du, v += dv) colours[i] = texels[(v >> 16) * picture_.width + (u >> 16)];
      }
      tint_.lay(pixels + done, colours, n);
    }
  }

  // A row of an upright quad shown at another size than its art's: the texel columns come out the
  // same in every row, and a texel row shown again on the next row is gathered once.
  void layStretched(std::uint32_t* pixels, const std::uint32_t* texelRow, int u, int du, int count) {
    if (u != stretchedU_ || count != stretchedCount_) {
      for (int i = 0; i < count; ++i, u += du) columns_[i] = u >> 16;
      stretchedU_ = u - count * du;
      stretchedCount_ = count;
      gatheredRow_ = nullptr;
    }
    if (texelRow != gatheredRow_) {
      for (int i = 0; i < count; ++i) gathered_[i] = texelRow[columns_[i]];
      gatheredRow_ = texelRow;
    }
    tint_.lay(pixels, gathered_, count);
  }

  void layClamped(std::uint32_t* pixels, const TexelWalk& walk, Steps steps) const {
    const std::int64_t lastU = picture_.width - 1, lastV = picture_.height - 1;
    for (int i = steps.from; i <= steps.to; ++i) {
      const std::int64_t u = std::clamp((walk.u + i * walk.du) >> 16, std::int64_t{0}, lastU);
      const std::int64_t v = std::clamp((walk.v + i * walk.dv) >> 16, std::int64_t{0}, lastV);
      tint_.lay(pixels + i, &picture_.argb[static_cast<std::size_t>(v * picture_.width + u)], 1);
    }
  }

  SoftwareCanvas& canvas_;
  const TexturePicture& picture_;
  const QuadTint& tint_;
  int stretchedU_ = INT_MIN;
  int stretchedCount_ = 0;
  int columns_[SoftwareCanvas::kSpan];
  const std::uint32_t* gatheredRow_ = nullptr;
  std::uint32_t gathered_[SoftwareCanvas::kSpan];
};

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

  // An upright quad whose texels run across with x and down with y has the same pixels and the same
  // texel columns in every row: only the texel row is worked out again.
  const bool upright = sPerY == 0.0f && tPerX == 0.0f && uT == 0.0f && vS == 0.0f;
  const QuadTint tint(v[0].color, picture.opaque);
  RowLayer layer(canvas, picture, tint);
  int first = 0, last = -1;
  WalkSteps across;
  bool acrossKnown = false;
  for (int row = rowFirst; row <= rowLast; ++row) {
    // s and t where this row's centre line meets x = 0.
    const float dy = static_cast<float>(row) + 0.5f - p0.y;
    const float sAtZero = sPerY * dy - sPerX * p0.x;
    const float tAtZero = tPerY * dy - tPerX * p0.x;
    if (!upright || !acrossKnown) {
      float from = -1e30f;
      float to = 1e30f;
      if (!narrow(sAtZero, sPerX, from, to) || !narrow(tAtZero, tPerX, from, to)) continue;
      first = std::max(columnFirst, static_cast<int>(std::ceil(from - 0.5f)));
      last = std::min(columnLast, static_cast<int>(std::ceil(to - 0.5f)) - 1);
    } else if (!(tAtZero >= 0.0f && tAtZero < 1.0f)) {
      continue;
    }
    if (first > last) continue;
    const float xc = static_cast<float>(first) + 0.5f;
    const float s = sAtZero + sPerX * xc;
    const float t = tAtZero + tPerX * xc;
    const TexelWalk walk{static_cast<std::int64_t>((u0 + uS * s + uT * t) * kOne + 0.5f),
                         static_cast<std::int64_t>((v0 + vS * s + vT * t) * kOne + 0.5f), uStep, vStep};
    const Steps all{0, last - first};
    if (upright && !acrossKnown) {
      across.inside = walk.acrossWithin(all, 0, picture.width);
      across.shown = walk.acrossWithin(across.inside, visible.x, visible.w);
      acrossKnown = true;
    }
    WalkSteps steps;
    if (upright) {
      steps.inside = walk.downWithin(across.inside, 0, picture.height);
      steps.shown = walk.downWithin(across.shown, visible.y, visible.h);
    } else {
      steps.inside = walk.downWithin(walk.acrossWithin(all, 0, picture.width), 0, picture.height);
      steps.shown = walk.downWithin(walk.acrossWithin(steps.inside, visible.x, visible.w), visible.y, visible.h);
    }
    layer.lay(row, first, last - first + 1, walk, steps);
  }
  // Only what was laid down is copied out of the canvas.
  const PaintedArea& painted = layer.painted;
  canvas.touch(painted.left, painted.top, painted.right, painted.bottom);
}

}  // namespace carom
