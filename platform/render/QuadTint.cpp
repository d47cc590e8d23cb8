#include "platform/render/QuadTint.h"

#include <cstring>

#include "platform/render/SoftwareCanvas.h"

namespace carom {

QuadTint::QuadTint(SDL_Color tint, bool opaquePicture) {
  const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
  const bool opaque = opaquePicture && tint.a == 255;
  if (white && tint.a == 255) {
    loop_ = opaque ? Loop::copy : Loop::blend;
    return;
  }
  loop_ = opaque ? Loop::tintedCopy : Loop::tintedBlend;
  const std::uint32_t by = SoftwareCanvas::premultipliedBy(
      tint.a, (std::uint32_t{tint.r} << 16) | (std::uint32_t{tint.g} << 8) | std::uint32_t{tint.b});
  low_ = PixelLanes::Pixels{} + (by & 0x00FF00FFu);
  high_ = PixelLanes::Pixels{} + ((by >> 8) & 0x00FF00FFu);
}

void QuadTint::lay(std::uint32_t* pixels, const std::uint32_t* texels, int count) const {
  switch (loop_) {
    case Loop::copy:
      std::memcpy(pixels, texels, sizeof(std::uint32_t) * static_cast<std::size_t>(count));
      return;
    case Loop::blend:
      SoftwareCanvas::blendSpan(pixels, texels, count);
      return;
    case Loop::tintedCopy:
      PixelLanes::forEach(count, [&](int at, int n) {
        PixelLanes::store(pixels + at, PixelLanes::scaled(PixelLanes::load(texels + at, n), low_, high_), n);
      });
      return;
    case Loop::tintedBlend:
      PixelLanes::forEach(count, [&](int at, int n) {
        const PixelLanes::Pixels colours = PixelLanes::scaled(PixelLanes::load(texels + at, n), low_, high_);
        PixelLanes::store(pixels + at, PixelLanes::over(PixelLanes::load(pixels + at, n), colours), n);
      });
      return;
  }
}

}  // namespace carom
