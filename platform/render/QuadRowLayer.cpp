/*
 * Lays a quad's texels into the canvas row by row. layCut() splits a row into a middle part, read
 * without bounds checks, and ends whose texel positions are clamped to the picture. At the art's
 * own size the middle is laid at once; otherwise it goes through wait(), and finish() lays what is
 * still waiting, so it must follow the last row.
 */
#include "platform/render/QuadRowLayer.h"

#include <algorithm>

namespace carom {

QuadRowLayer::QuadRowLayer(SoftwareCanvas& canvas, const TexturePicture& picture, const QuadTint& tint,
                           std::int64_t du, std::int64_t dv)
    : canvas_(canvas),
      picture_(picture),
      tint_(tint),
      ownSize_(dv == 0 && du == kOneTexel),
      track_{picture.argb.data(), picture.width, static_cast<std::uint32_t>(du), static_cast<std::uint32_t>(dv)} {}

void QuadRowLayer::layCut(int row, int first, int count, const TexelWalk& walk, const WalkSteps& steps) {
  if (!steps.shown.empty()) {
    layInside(row, first, walk, steps.shown);
    painted_.add(first + steps.shown.from, first + steps.shown.to, row);
  }
  std::uint32_t* pixels = canvas_.row(row) + first;
  // With 10 steps and 2..7 inside, steps 0..1 and 8..9 are clamped. With none inside, the first
  // part covers the whole row and the second is empty. Steps inside but not shown stay unpainted.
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

void QuadRowLayer::finish() {
  tint_.layWalked(track_, waiting_, waitingCount_);
  waitingCount_ = 0;
}

void QuadRowLayer::layInside(int row, int first, const TexelWalk& walk, Steps steps) {
  const std::int64_t u = walk.u + steps.from * walk.du, v = walk.v + steps.from * walk.dv;
  const int count = steps.to - steps.from + 1;
  if (ownSize_) {
    tint_.lay(canvas_.row(row) + first + steps.from, track_.texels + (v >> 16) * picture_.width + (u >> 16), count);
    return;
  }
  wait(row, first + steps.from, count, u, v);
}

void QuadRowLayer::layClamped(std::uint32_t* pixels, const TexelWalk& walk, Steps steps) const {
  const std::int64_t lastU = picture_.width - 1, lastV = picture_.height - 1;
  for (int i = steps.from; i <= steps.to; ++i) {
    // Positions are 16.16 fixed point: half a texel left of the picture is -32768, which shifts
    // down to -1 and clamps to column 0.
    const std::int64_t u = std::clamp((walk.u + i * walk.du) >> 16, std::int64_t{0}, lastU);
    const std::int64_t v = std::clamp((walk.v + i * walk.dv) >> 16, std::int64_t{0}, lastV);
    tint_.lay(pixels + i, &picture_.argb[static_cast<std::size_t>(v * picture_.width + u)], 1);
  }
}

}  // namespace carom
