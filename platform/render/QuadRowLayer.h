#pragma once

#include <climits>
#include <cstdint>

#include "platform/render/QuadTint.h"
#include "platform/render/SoftwareCanvas.h"
#include "platform/render/TexelWalk.h"
#include "platform/render/TexturePixelStore.h"

namespace carom {

// The bounds of the pixels laid down, row by row from the top.
struct PaintedArea {
  int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
  void add(int from, int to, int row) {
    left = from < left ? from : left;
    right = to > right ? to : right;
    top = row < top ? row : top;
    bottom = row;
  }
  // Rows from first to last, some of which may have been added already.
  void add(int from, int to, int first, int last) {
    left = from < left ? from : left;
    right = to > right ? to : right;
    top = first < top ? first : top;
    bottom = last > bottom ? last : bottom;
  }
};

// Lays the pixels of a quad's rows, each row on a walk of its own (a turned or sheared quad): rows of
// texels shown at their own size straight from the picture, others along the row's walk, a batch of
// rows through one pixel loop; steps that fall off the picture by rounding at the quad's edges take
// its nearest edge texel. One per quad: every row walks by the same steps.
class QuadRowLayer {
 public:
  QuadRowLayer(SoftwareCanvas& canvas, const TexturePicture& picture, const QuadTint& tint, std::int64_t du,
               std::int64_t dv);

  // Lays count pixels of a row from column first, along a walk over the picture.
  void lay(int row, int first, int count, const TexelWalk& walk, const WalkSteps& steps) {
    // Nearly every row of a turned quad shows whole: it only waits for the pixel loop.
    if (ownSize_ || steps.shown.from != 0 || steps.shown.to != count - 1) return layCut(row, first, count, walk, steps);
    wait(row, first, count, walk.u, walk.v);
    painted_.add(first, first + count - 1, row);
  }
  // Lays the rows still waiting for the pixel loop: call once the last row is given.
  void finish();
  const PaintedArea& painted() const { return painted_; }

  // Rows laid at a time.
  static constexpr int kRows = 64;

 private:
  // A row with pixels off the picture or clear, or at the picture's own size.
  void layCut(int row, int first, int count, const TexelWalk& walk, const WalkSteps& steps);
  void layInside(int row, int first, const TexelWalk& walk, Steps steps);
  // Rows do not overlap, so a row's walked texels may wait for the pixel loop behind its edges.
  void wait(int row, int first, int count, std::int64_t u, std::int64_t v) {
    // A quad's rows lie far apart in the canvas and are cold after a flush: each is fetched while
    // the rest of its batch is worked out.
    canvas_.prefetch(row, first, count);
    waiting_[waitingCount_++] = {canvas_.row(row) + first, static_cast<std::uint32_t>(u),
                                 static_cast<std::uint32_t>(v), count};
    if (waitingCount_ == kRows) finish();
  }
  void layClamped(std::uint32_t* pixels, const TexelWalk& walk, Steps steps) const;

  SoftwareCanvas& canvas_;
  const TexturePicture& picture_;
  const QuadTint& tint_;
  PaintedArea painted_;
  // Rows of texels at their own size, straight across the picture.
  bool ownSize_;
  TexelTrack track_;
  TrackRow waiting_[kRows];
  int waitingCount_ = 0;
};

}  // namespace carom
