#include "platform/render/SoftwareQuadPainter.h"

#include <algorithm>
#include <cmath>

namespace carom {
namespace {

constexpr float kOne = 65536.0f;

// The x range of pixel centres where a parameter, linear along the row, lies in [0, 1).
bool narrow(float atZero, float perX, float& from, float& to) {
  if (std::fabs(perX) < 1e-9f) return atZero >= 0.0f && atZero < 1.0f;
  const float a = -atZero / perX;
  const float b = (1.0f - atZero) / perX;
  from = std::max(from, std::min(a, b));
  to = std::min(to, std::max(a, b));
  return from < to;
}

}  // namespace

bool SoftwareQuadPainter::isParallelogram(const SDL_Vertex* v) {
  constexpr float kSlack = 0.5f;
  return std::fabs(v[0].position.x + v[2].position.x - v[1].position.x - v[3].position.x) <= kSlack &&
         std::fabs(v[0].position.y + v[2].position.y - v[1].position.y - v[3].position.y) <= kSlack;
}

void SoftwareQuadPainter::paint(SoftwareCanvas& canvas, const TexturePicture& picture, const SDL_Vertex* v) {
  const SDL_FPoint p0 = v[0].position;
  const SDL_FPoint e1{v[1].position.x - p0.x, v[1].position.y - p0.y};
  const SDL_FPoint e3{v[3].position.x - p0.x, v[3].position.y - p0.y};
  const float det = e1.x * e3.y - e1.y * e3.x;
  if (std::fabs(det) < 1e-6f) return;
  // Where a pixel lies along the quad's sides (s from corner 0 to 1, t from 0 to 3), per pixel
  // across and down.
  const float sPerX = e3.y / det, sPerY = -e3.x / det;
  const float tPerX = -e1.y / det, tPerY = e1.x / det;
  // The texel under a point of the quad, in texels, from s and t.
  const float w = static_cast<float>(picture.width);
  const float h = static_cast<float>(picture.height);
  const float u0 = v[0].tex_coord.x * w, uS = (v[1].tex_coord.x - v[0].tex_coord.x) * w,
              uT = (v[3].tex_coord.x - v[0].tex_coord.x) * w;
  const float v0 = v[0].tex_coord.y * h, vS = (v[1].tex_coord.y - v[0].tex_coord.y) * h,
              vT = (v[3].tex_coord.y - v[0].tex_coord.y) * h;
  const float uPerX = uS * sPerX + uT * tPerX;
  const float vPerX = vS * sPerX + vT * tPerX;
  const int uStep = static_cast<int>(std::lround(uPerX * kOne));
  const int vStep = static_cast<int>(std::lround(vPerX * kOne));

  const SDL_Color tint = v[0].color;
  const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
  // As SDL modulates a texture by a colour, on premultiplied texels: each colour channel by its
  // tint and the tint's alpha, out of 255 * 255.
  const std::uint32_t byRed = std::uint32_t{tint.r} * tint.a, byGreen = std::uint32_t{tint.g} * tint.a,
                      byBlue = std::uint32_t{tint.b} * tint.a, byAlpha = std::uint32_t{tint.a} * 255u;
  const auto applyTint = [&](std::uint32_t* colours, int count) {
    if (white) {
      if (byAlpha != 255u * 255u) SoftwareCanvas::fadeSpan(colours, count, tint.a);
      return;
    }
    const auto channel = [](std::uint32_t c, std::uint32_t by) { return (c * by + 32512u) / 65025u; };
    for (int i = 0; i < count; ++i) {
      const std::uint32_t c = colours[i];
      colours[i] = (channel(c >> 24, byAlpha) << 24) | (channel((c >> 16) & 0xFFu, byRed) << 16) |
                   (channel((c >> 8) & 0xFFu, byGreen) << 8) | channel(c & 0xFFu, byBlue);
    }
  };

  float minX = p0.x, maxX = p0.x, minY = p0.y, maxY = p0.y;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, v[i].position.x);
    maxX = std::max(maxX, v[i].position.x);
    minY = std::min(minY, v[i].position.y);
    maxY = std::max(maxY, v[i].position.y);
  }
  const int rowFirst = std::max(0, static_cast<int>(std::floor(minY)));
  const int rowLast = std::min(canvas.height() - 1, static_cast<int>(std::ceil(maxY)));
  const int columnFirst = std::max(0, static_cast<int>(std::floor(minX)));
  const int columnLast = std::min(canvas.width() - 1, static_cast<int>(std::ceil(maxX)));
  if (rowFirst > rowLast || columnFirst > columnLast) return;
  canvas.touch(columnFirst, rowFirst, columnLast, rowLast);
  const int lastU = picture.width - 1;
  const int lastV = picture.height - 1;
  for (int row = rowFirst; row <= rowLast; ++row) {
    // s and t where this row's centre line meets x = 0.
    const float dy = static_cast<float>(row) + 0.5f - p0.y;
    const float sAtZero = sPerY * dy - sPerX * p0.x;
    const float tAtZero = tPerY * dy - tPerX * p0.x;
    float from = -1e30f;
    float to = 1e30f;
    if (!narrow(sAtZero, sPerX, from, to) || !narrow(tAtZero, tPerX, from, to)) continue;
    const int first = std::max(columnFirst, static_cast<int>(std::ceil(from - 0.5f)));
    const int last = std::min(columnLast, static_cast<int>(std::ceil(to - 0.5f)) - 1);
    if (first > last) continue;
    const float xc = static_cast<float>(first) + 0.5f;
    const float s = sAtZero + sPerX * xc;
    const float t = tAtZero + tPerX * xc;
    // Texel coordinates in 16.16 fixed point, clamped at the quad's edges.
    int u = static_cast<int>((u0 + uS * s + uT * t) * kOne + 0.5f);
    int vv = static_cast<int>((v0 + vS * s + vT * t) * kOne + 0.5f);
    std::uint32_t* pixels = canvas.row(row) + first;
    const std::uint32_t* texels = picture.argb.data();
    std::uint32_t colours[SoftwareCanvas::kSpan];
    for (int done = 0, count = last - first + 1; done < count; done += SoftwareCanvas::kSpan) {
      const int n = std::min(SoftwareCanvas::kSpan, count - done);
      for (int i = 0; i < n; ++i, u += uStep, vv += vStep) {
        colours[i] = texels[std::clamp(vv >> 16, 0, lastV) * picture.width + std::clamp(u >> 16, 0, lastU)];
      }
      applyTint(colours, n);
      SoftwareCanvas::blendSpan(pixels + done, colours, n);
    }
  }
}

}  // namespace carom
