#pragma once

#include <cstdint>

#include "platform/render/QuadRowLayer.h"
#include "platform/render/QuadTint.h"
#include "platform/render/SoftwareCanvas.h"
#include "platform/render/TexelWalk.h"
#include "platform/render/TexturePixelStore.h"

namespace carom {

// Lays the rows of an upright quad, at most SoftwareCanvas::kSpan pixels of each: its texels run
// across with x and down with y, so every row covers the same pixels from the same texel columns.
// Those, and which of them lie in the picture and can show, are worked out once; a row only finds
// its texel row. Steps that fall off the picture take its nearest edge texel, as QuadRowLayer's do.
class UprightRowLayer {
 public:
  // The steps of a row's walk (u and du: v is the row's) that this layer lays, from pixel column
  // first + steps.from.
  UprightRowLayer(SoftwareCanvas& canvas, const TexturePicture& picture, const QuadTint& tint, int first,
                  const TexelWalk& walk, Steps steps);

  // Rows laid at a time: their shown spans go through one pixel loop.
  static constexpr int kRows = 64;
  // Where an upright quad's rows lie on its picture: row r shows where t = perRow * (r + 0.5 - top)
  // lies in [0, 1), from texel row v0 + vPerT * t (in texels).
  struct RowWalk {
    int first = 0, last = -1;
    float perRow = 0, top = 0, v0 = 0, vPerT = 0;
  };
  // Lays every row of the walk that shows.
  void lay(const RowWalk& walk);
  const PaintedArea& painted() const { return painted_; }

 private:
  // The pixels of a row that take the picture's nearest edge texels; kept out of the row loop,
  // which nearly every row passes through without them.
  [[gnu::noinline]] void layOffPicture(std::uint32_t* pixels, std::int64_t texelRow, int row);
  void layClamped(std::uint32_t* pixels, const std::uint32_t* texelRow, int from, int to, int row);
  // The texel column under step `step` of this layer's steps, clamped to the picture.
  int columnAt(int step) const;
  void fillColumns();

  SoftwareCanvas& canvas_;
  const TexturePicture& picture_;
  const QuadTint& tint_;
  PaintedArea painted_;
  int first_;
  int count_;
  // The steps that lie in the picture, and of those the ones that can show, counted from first_.
  Steps inside_;
  Steps shown_;
  bool ownSize_;
  // Some pixels of a row lie off the picture and take its nearest edge texels.
  bool cutAcross_;
  // The texel rows that show (none: from > to), and where a shown row's texels start in its texel row.
  Steps shownRows_{0, -1};
  int shownColumn_;
  // The walk across (16.16) at this layer's first step.
  std::int64_t u_;
  std::int64_t du_;
  // The texel column under each pixel, clamped to the picture, once they are needed.
  bool columnsFilled_ = false;
  int columns_[SoftwareCanvas::kSpan];
};

}  // namespace carom
