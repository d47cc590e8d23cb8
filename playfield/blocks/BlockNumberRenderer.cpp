#include "playfield/blocks/BlockNumberRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/RenderContext.h"

namespace carom {

void BlockNumberRenderer::show(int number, BlockNumberArt::Style style) {
  const std::string digits = BlockNumberArt::shownDigits(number);
  count_ = 0;
  for (const char digit : digits) {
    const SvgDocument* figure = BlockNumberArt::spriteForFigure(digit - '0', style).vector;
    if (figure == nullptr) {
      count_ = 0;
      return;
    }
    figures_[static_cast<std::size_t>(count_++)] = figure;
  }
}

void BlockNumberRenderer::submit(RenderContext& context) {
  if (count_ == 0) return;
  DrawQuad quad;
  quad.colour = color * sharedMaterial()->modulation();
  if (quad.colour.a <= 0.0f) return;
  const Transform* t = transform();
  const Vector3 scale = t->lossyScale();
  const float perUnitX = std::fabs(scale.x * context.pixelsPerUnit);
  const float perUnitY = std::fabs(scale.y * context.pixelsPerUnit);
  if (!(perUnitX > 0.0f && perUnitY > 0.0f)) return;
  // Pixels per art unit: the number's box fitted into the size as its whole art would be.
  const float unit = std::min(size.x * perUnitX / BlockNumberArt::kNumberWidth,
                              size.y * perUnitY / BlockNumberArt::kNumberHeight);
  // A figure's art is as high as the number's, so rasterised at the number's height it has the
  // number's scale; a little wider than it needs, so the height is what fits it.
  const float pixelHeight = std::max(1.0f, std::round(BlockNumberArt::kNumberHeight * unit));
  const float pixelWidth = std::ceil(BlockNumberArt::kFigureWidth * pixelHeight / BlockNumberArt::kNumberHeight);
  const float halfWidth = 0.5f * pixelWidth / perUnitX;
  const float halfHeight = 0.5f * pixelHeight / perUnitY;
  for (int i = 0; i < count_; ++i) {
    SDL_Texture* texture =
        context.vectorTextures.texture(*figures_[static_cast<std::size_t>(i)], pixelWidth, pixelHeight);
    if (texture == nullptr) continue;
    const float centre = (static_cast<float>(BlockNumberArt::figureLeft(i, count_)) +
                          0.5f * (BlockNumberArt::kFigureWidth - BlockNumberArt::kNumberWidth)) *
                         unit / perUnitX;
    const Vector2 local[4] = {{centre - halfWidth, -halfHeight},
                              {centre + halfWidth, -halfHeight},
                              {centre + halfWidth, halfHeight},
                              {centre - halfWidth, halfHeight}};
    for (int c = 0; c < 4; ++c) {
      const Vector3 p = t->transformPoint(local[c]);
      quad.corners[c] = {p.x, p.y};
    }
    context.addWorldQuad(texture, quad, drawKey(), layerBit());
  }
}

}  // namespace carom
