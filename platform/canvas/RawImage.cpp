/*
 * Draws a texture through a uv window by cutting the window at whole uv numbers and drawing one
 * quad for each piece, so no quad samples outside 0..1.
 */
#include "platform/canvas/RawImage.h"

#include <cmath>

#include "platform/render/RenderContext.h"

namespace carom {
namespace {

constexpr int kMostRepeats = 16;

}  // namespace

void RawImage::paint(CanvasPaint& paint) {
  const RectTransform* rt = rectTransform();
  if (!rt || uvRect.width <= 0 || uvRect.height <= 0) return;
  const Rect r = rt->rect();
  SDL_Texture* image = texture;
  if (!image && !sprite.empty()) image = paint.context.texture(sprite, r.width * paint.scale, r.height * paint.scale);
  // A named sprite that yields no texture draws nothing; with neither sprite nor texture set,
  // painting goes on with a null image.
  if (!image && !sprite.empty()) return;
  const RectTransform::Affine m = rt->localToCanvas();
  const auto screen = [&](float x, float y) { return m.apply({x, y}) * paint.scale; };
  const Rgba colour = drawColor();
  // One piece per whole repeat of the texture the uv rectangle covers.
  const float u0 = uvRect.x, u1 = uvRect.x + uvRect.width;
  const float v0 = uvRect.y, v1 = uvRect.y + uvRect.height;
  // Bounds the number of quads: 20 by 13 whole steps make 260, over the limit of 256, so nothing
  // is drawn.
  if ((std::floor(u1) - std::floor(u0)) * (std::floor(v1) - std::floor(v0)) > kMostRepeats * kMostRepeats) return;
  for (float ub = u0; ub < u1 - 1e-6f;) {
    const float ue = std::min(u1, std::floor(ub) + 1.0f);
    for (float vb = v0; vb < v1 - 1e-6f;) {
      const float ve = std::min(v1, std::floor(vb) + 1.0f);
      const float x0 = r.x + (ub - u0) / uvRect.width * r.width;
      const float x1 = r.x + (ue - u0) / uvRect.width * r.width;
      const float y0 = r.y + (vb - v0) / uvRect.height * r.height;
      const float y1 = r.y + (ve - v0) / uvRect.height * r.height;
      const float fu0 = ub - std::floor(ub);
      // Measured from the start's floor, so a piece ending on a whole number gets 1, not 0. A
      // window from 0.5 to 1.5 becomes 0.5..1 and 0..0.5.
      const float fu1 = ue - std::floor(ub);
      const float fv0 = vb - std::floor(vb);
      const float fv1 = ve - std::floor(vb);
      // Texture rows run from the top.
      paint.quad(image, {screen(x0, y0), screen(x1, y0), screen(x1, y1), screen(x0, y1)}, colour, fu0, 1 - fv1, fu1,
                 1 - fv0);
      vb = ve;
    }
    ub = ue;
  }
}

}  // namespace carom
