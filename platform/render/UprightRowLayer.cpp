#include "platform/render/UprightRowLayer.h"

#include <algorithm>

namespace carom {

UprightRowLayer::UprightRowLayer(SoftwareCanvas& canvas, const TexturePicture& picture, const QuadTint& tint, int first,
                                 const TexelWalk& walk, Steps steps)
    : canvas_(canvas),
      picture_(picture),
      tint_(tint),
      first_(first + steps.from),
      count_(steps.to - steps.from + 1),
      ownSize_(walk.du == kOneTexel),
      u_(walk.u + steps.from * walk.du),
      du_(walk.du) {
  const Steps inside = walk.acrossWithin(steps, 0, picture.width);
  const Steps shown = walk.acrossWithin(inside, picture.visible.x, picture.visible.w);
  inside_ = inside.empty() ? Steps{} : Steps{inside.from - steps.from, inside.to - steps.from};
  shown_ = shown.empty() ? Steps{} : Steps{shown.from - steps.from, shown.to - steps.from};
  // Art at its own size reads its rows straight: the columns serve only rows cut by the picture's edges.
  if (!ownSize_) fillColumns();
  // The texel rows whose shown columns lie in the picture and can show.
  const SDL_Rect& visible = picture.visible;
  if (!inside_.empty() && !shown_.empty()) {
    shownRows_ = {std::max(0, visible.y), std::min(picture.height, visible.y + visible.h) - 1};
  }
  shownColumn_ = ownSize_ && !shown_.empty() ? columnAt(shown_.from) : 0;
  cutAcross_ = inside_.empty() || inside_.from > 0 || inside_.to + 1 < count_;
}

void UprightRowLayer::lay(const RowWalk& walk) {
  std::uint32_t* pixelRows[kRows];
  const std::uint32_t* texelRows[kRows];
  int shown = 0;
  int shownTop = 0;
  int shownBottom = 0;
  const auto layShown = [&] {
    if (shown == 0) return;
    painted_.add(first_ + shown_.from, first_ + shown_.to, shownTop, shownBottom);
    tint_.layRows(pixelRows, texelRows, shown, ownSize_ ? nullptr : columns_ + shown_.from,
                  shown_.to - shown_.from + 1);
    shown = 0;
  };
  // Held apart from the members: the rows gathered below could otherwise be taken to change them,
  // and every row would load them again.
  std::uint32_t* const firstColumn = canvas_.row(0) + first_;
  const std::ptrdiff_t stride = canvas_.width();
  const std::uint32_t* const shownTexels = picture_.argb.data() + shownColumn_;
  const std::int64_t texelStride = picture_.width;
  const std::int64_t shownFrom = shownRows_.from;
  const std::int64_t shownTo = shownRows_.to;
  const int shownOffset = shown_.from;
  const bool cutAcross = cutAcross_;
  const int laidCount = count_;
  constexpr float kOne = 65536.0f;
  for (int row = walk.first; row <= walk.last; ++row) {
    const float t = walk.perRow * (static_cast<float>(row) + 0.5f - walk.top);
    if (!(t >= 0.0f && t < 1.0f)) continue;
    const std::int64_t texelRow = static_cast<std::int64_t>((walk.v0 + walk.vPerT * t) * kOne + 0.5f) >> 16;
    std::uint32_t* pixels = firstColumn + row * stride;
    // The rows are cold after a flush: they are fetched while the rest are gathered.
    SoftwareCanvas::prefetch(pixels, laidCount);
    // Nearly every row shows, from texels wholly inside the picture.
    if (texelRow >= shownFrom && texelRow <= shownTo) {
      if (shown == 0) shownTop = row;
      shownBottom = row;
      pixelRows[shown] = pixels + shownOffset;
      texelRows[shown] = shownTexels + texelRow * texelStride;
      if (++shown == kRows) layShown();
      if (!cutAcross) continue;
    }
    layOffPicture(pixels, texelRow, row);
  }
  layShown();
}

void UprightRowLayer::layOffPicture(std::uint32_t* pixels, std::int64_t texelRow, int row) {
  const std::uint32_t* texels =
      picture_.argb.data() + std::clamp(texelRow, std::int64_t{0}, std::int64_t{picture_.height - 1}) * picture_.width;
  const bool inside = texelRow >= 0 && texelRow < picture_.height && !inside_.empty();
  if (!inside) {
    layClamped(pixels, texels, 0, count_ - 1, row);
    return;
  }
  if (inside_.from > 0) layClamped(pixels, texels, 0, inside_.from - 1, row);
  if (inside_.to + 1 < count_) layClamped(pixels, texels, inside_.to + 1, count_ - 1, row);
}

int UprightRowLayer::columnAt(int step) const {
  return static_cast<int>(std::clamp((u_ + step * du_) >> 16, std::int64_t{0}, std::int64_t{picture_.width - 1}));
}

void UprightRowLayer::fillColumns() {
  for (int i = 0; i < count_; ++i) columns_[i] = columnAt(i);
  columnsFilled_ = true;
}

void UprightRowLayer::layClamped(std::uint32_t* pixels, const std::uint32_t* texelRow, int from, int to, int row) {
  if (!columnsFilled_) fillColumns();
  tint_.layGathered(pixels + from, texelRow, columns_ + from, to - from + 1);
  painted_.add(first_ + from, first_ + to, row);
}

}  // namespace carom
