#include "platform/render/QuadRowLayer.h"

#include <algorithm>

namespace carom {

void QuadRowLayer::lay(int row, int first, int count, const TexelWalk& walk, const WalkSteps& steps) {
  // A quad's rows lie far apart in the canvas and are cold after a flush: the pixels a few rows
  // down are fetched while this row is laid.
  constexpr int kRowsAhead = 3;
  if (row + kRowsAhead < canvas_.height()) canvas_.prefetch(row + kRowsAhead, first, count);
  std::uint32_t* pixels = canvas_.row(row) + first;
  if (!steps.shown.empty()) {
    layInside(pixels, walk, steps.shown);
    painted_.add(first + steps.shown.from, first + steps.shown.to, row);
  }
  const int before = steps.inside.empty() ? count : steps.inside.from;
  const int after = steps.inside.empty() ? count : steps.inside.to + 1;
  if (before > 0) {
    layClamped(pixels, walk, {0, before - 1});
    painted_.add(first, first + before - 1, row);
  }
  if (after < count) {
    layClamped(pixels, walk, {after, count - 1});
    painted_.add(first + after, first + count - 1, row);
  }
}

void QuadRowLayer::layInside(std::uint32_t* pixels, const TexelWalk& walk, Steps steps) const {
  const int u = static_cast<int>(walk.u + steps.from * walk.du), v = static_cast<int>(walk.v + steps.from * walk.dv);
  const int du = static_cast<int>(walk.du), dv = static_cast<int>(walk.dv);
  const std::uint32_t* texels = picture_.argb.data();
  const int count = steps.to - steps.from + 1;
  pixels += steps.from;
  if (dv == 0 && du == kOneTexel) {
    tint_.lay(pixels, texels + (v >> 16) * picture_.width + (u >> 16), count);
    return;
  }
  tint_.layWalked(pixels,
                  {texels, picture_.width, static_cast<std::uint32_t>(u), static_cast<std::uint32_t>(v),
                   static_cast<std::uint32_t>(du), static_cast<std::uint32_t>(dv)},
                  count);
}

void QuadRowLayer::layClamped(std::uint32_t* pixels, const TexelWalk& walk, Steps steps) const {
  const std::int64_t lastU = picture_.width - 1, lastV = picture_.height - 1;
  for (int i = steps.from; i <= steps.to; ++i) {
    const std::int64_t u = std::clamp((walk.u + i * walk.du) >> 16, std::int64_t{0}, lastU);
    const std::int64_t v = std::clamp((walk.v + i * walk.dv) >> 16, std::int64_t{0}, lastV);
    tint_.lay(pixels + i, &picture_.argb[static_cast<std::size_t>(v * picture_.width + u)], 1);
  }
}

}  // namespace carom
