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
      ownSize_(walk.du == kOneTexel) {
  const Steps inside = walk.acrossWithin(steps, 0, picture.width);
  const Steps shown = walk.acrossWithin(inside, picture.visible.x, picture.visible.w);
  inside_ = inside.empty() ? Steps{} : Steps{inside.from - steps.from, inside.to - steps.from};
  shown_ = shown.empty() ? Steps{} : Steps{shown.from - steps.from, shown.to - steps.from};
  const std::int64_t lastU = picture.width - 1;
  for (int i = 0; i < count_; ++i) {
    columns_[i] = static_cast<int>(std::clamp((walk.u + (steps.from + i) * walk.du) >> 16, std::int64_t{0}, lastU));
  }
}

void UprightRowLayer::lay(const int* rows, const std::int64_t* v, int count) {
  std::uint32_t* pixelRows[kRows];
  const std::uint32_t* texelRows[kRows];
  int shown = 0;
  const SDL_Rect& visible = picture_.visible;
  for (int i = 0; i < count; ++i) {
    const int row = rows[i];
    std::uint32_t* pixels = canvas_.row(row) + first_;
    // The rows are cold after a flush: they are fetched while the rest are gathered.
    canvas_.prefetch(row, first_, count_);
    const std::int64_t texelRow = v[i] >> 16;
    const std::uint32_t* texels =
        picture_.argb.data() +
        std::clamp(texelRow, std::int64_t{0}, std::int64_t{picture_.height - 1}) * picture_.width;
    const bool inside = texelRow >= 0 && texelRow < picture_.height && !inside_.empty();
    if (inside && !shown_.empty() && texelRow >= visible.y && texelRow < visible.y + visible.h) {
      pixelRows[shown] = pixels + shown_.from;
      texelRows[shown] = ownSize_ ? texels + columns_[shown_.from] : texels;
      ++shown;
      painted_.add(first_ + shown_.from, first_ + shown_.to, row);
    }
    if (!inside) {
      layClamped(pixels, texels, 0, count_ - 1, row);
      continue;
    }
    if (inside_.from > 0) layClamped(pixels, texels, 0, inside_.from - 1, row);
    if (inside_.to + 1 < count_) layClamped(pixels, texels, inside_.to + 1, count_ - 1, row);
  }
  if (shown > 0) {
    tint_.layRows(pixelRows, texelRows, shown, ownSize_ ? nullptr : columns_ + shown_.from,
                  shown_.to - shown_.from + 1);
  }
}

void UprightRowLayer::layClamped(std::uint32_t* pixels, const std::uint32_t* texelRow, int from, int to, int row) {
  tint_.layGathered(pixels + from, texelRow, columns_ + from, to - from + 1);
  painted_.add(first_ + from, first_ + to, row);
}

}  // namespace carom
