/*
 * Paints an image as one quad or, when a radial fill is partial, as a fan of triangles. The
 * rectangle is first fitted to the sprite's aspect, then a texture is requested for the full
 * picture, and only then is the fill cut. Straight cuts shorten the rectangle and the uv range by
 * the same share, so the picture is cropped and not squeezed.
 */
#include "platform/canvas/Image.h"

#include <SDL_render.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderContext.h"

namespace carom {
namespace {

constexpr int kRadialSteps = 64;

// Translation is scaled along with the axes, so the result maps local points straight to pixels.
RectTransform::Affine scaled(RectTransform::Affine m, float s) {
  return {m.a * s, m.b * s, m.c * s, m.d * s, m.tx * s, m.ty * s};
}

// A fan of triangles from the centre, swept from the image's fill origin by its fill amount.
void paintRadial(const Image& image, CanvasPaint& paint, SDL_Texture* texture, const Rect& r,
                 const RectTransform::Affine& toScreen, const Rgba& colour) {
  // The mesh goes to the draw list directly, so the group alpha that CanvasPaint::quad would apply
  // has to be applied here.
  const Rgba faded = colour.withAlpha(colour.a * paint.alpha);
  const SDL_Color c{faded.red8(), faded.green8(), faded.blue8(), faded.alpha8()};
  const Vector2 centre = r.center();
  const float halfW = r.width * 0.5f;
  const float halfH = r.height * 0.5f;
  // Where a ray from the centre at `angle` leaves the rectangle.
  const auto edge = [&](float angle) {
    const float dx = std::cos(angle);
    const float dy = std::sin(angle);
    // A ray almost parallel to a side gets a huge distance in place of a division by nearly zero,
    // so the other axis decides. At angle 0 in a 100 by 40 rectangle, tx is 50 and wins.
    const float tx = std::fabs(dx) > 1e-6f ? halfW / std::fabs(dx) : 1e30f;
    const float ty = std::fabs(dy) > 1e-6f ? halfH / std::fabs(dy) : 1e30f;
    const float t = std::min(tx, ty);
    return Vector2{centre.x + dx * t, centre.y + dy * t};
  };
  const auto vertex = [&](Vector2 local) {
    const Vector2 s = toScreen.apply(local);
    const float u = r.width > 0 ? (local.x - r.x) / r.width : 0;
    // Local y grows upwards while v grows downwards, hence the flip.
    const float v = r.height > 0 ? 1 - (local.y - r.y) / r.height : 0;
    return SDL_Vertex{{s.x, s.y}, c, {u, v}};
  };
  const float pi = std::numbers::pi_v<float>;
  // Fill origins 0..3: bottom, right, top, left.
  const float start = -pi / 2 + static_cast<float>(std::clamp(image.fillOrigin, 0, 3)) * pi / 2;
  // With y up, a negative sweep runs clockwise: origin 2 starts at 90 degrees, and a fill of 0.25
  // ends at 0, covering the top right quarter.
  const float sweep = 2 * pi * image.fillAmount() * (image.fillClockwise ? -1.0f : 1.0f);
  // Every radial image fills these as it paints; the draw list copies them.
  static std::vector<SDL_Vertex> vertices;
  static std::vector<int> indices;
  vertices.clear();
  indices.clear();
  vertices.push_back(vertex(centre));
  // Steps shrink with the fill, so 0.25 uses 16 of the 64.
  const int steps = std::max(2, static_cast<int>(std::ceil(kRadialSteps * image.fillAmount())));
  for (int i = 0; i <= steps; ++i) vertices.push_back(vertex(edge(start + sweep * static_cast<float>(i) / steps)));
  // Vertex 0 is the centre and the rim takes 1 to steps + 1, so the last triangle ends on the last
  // vertex.
  for (int i = 1; i <= steps; ++i) indices.insert(indices.end(), {0, i, i + 1});
  paint.context.draws.addScreenMesh(texture, vertices, indices);
}

}  // namespace

void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::paint(CanvasPaint& paint) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const Rgba colour = drawColor();
  if (colour.a * paint.alpha <= 0.0f) return;
  Rect r = rt->rect();
  if (preserveAspect && !sprite.empty() && sprite.pixelSize.x > 0 && sprite.pixelSize.y > 0) {
    const float aspect = sprite.pixelSize.x / sprite.pixelSize.y;
    // A sprite of aspect 2 in a 100 by 100 rectangle takes the else branch: height 50, moved up by
    // 25.
    if (r.width / r.height > aspect) {
      const float w = r.height * aspect;
      r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    } else {
      const float h = r.width / aspect;
      r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
    }
  }
  const RectTransform::Affine toScreen = scaled(rt->localToCanvas(), paint.scale);
  const Vector3 scale = rt->transform()->localScale();
  SDL_Texture* texture = nullptr;
  if (!sprite.empty()) {
    // Mirrored elements have a negative scale, but the requested size must be positive.
    texture = paint.context.texture(sprite, r.width * paint.scale * std::fabs(scale.x),
                                    r.height * paint.scale * std::fabs(scale.y));
    // A null texture below means a plain coloured rectangle, so a sprite whose texture is not
    // available draws nothing instead.
    if (!texture) return;
  }
  if (type == Type::Filled && fillAmount_ <= 0.0f) return;
  if (type == Type::Filled && fillMethod == FillMethod::Radial360 && fillAmount_ < 1.0f) {
    paintRadial(*this, paint, texture, r, toScreen, colour);
    return;
  }
  float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
  Rect shown = r;
  if (type == Type::Filled && fillAmount_ < 1.0f) {
    if (fillMethod == FillMethod::Horizontal) {
      shown.width = r.width * fillAmount_;
      if (fillOrigin == 1) {
        shown.x = r.xMax() - shown.width;
        // A fill of 0.25 from the right shows u from 0.75 to 1.
        u0 = 1 - fillAmount_;
      } else {
        u1 = fillAmount_;
      }
    } else {
      shown.height = r.height * fillAmount_;
      if (fillOrigin == 1) {
        shown.y = r.yMax() - shown.height;
        // Keeping the top means keeping the low v values, because v starts at the texture's top.
        v1 = fillAmount_;
      } else {
        v0 = 1 - fillAmount_;
      }
    }
  }
  paint.quad(texture,
             {toScreen.apply(shown.min()), toScreen.apply({shown.xMax(), shown.yMin()}), toScreen.apply(shown.max()),
              toScreen.apply({shown.xMin(), shown.yMax()})},
             colour, u0, v0, u1, v1);
}

}  // namespace carom
