#include "platform/render/SoftwareMeshPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace carom {
namespace {

// Colour channels in 16.16 fixed point, so a span steps them with integer adds.
constexpr float kOne = 65536.0f;

}  // namespace

void SoftwareMeshPainter::paint(SoftwareCanvas& canvas, std::span<const SDL_Vertex> vertices,
                                std::span<const int> indices) {
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    fillTriangle(canvas, vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
  }
}

void SoftwareMeshPainter::fillTriangle(SoftwareCanvas& canvas, const SDL_Vertex& a, const SDL_Vertex& b,
                                       const SDL_Vertex& c) {
  const float x0 = a.position.x, y0 = a.position.y;
  const float x1 = b.position.x, y1 = b.position.y;
  const float x2 = c.position.x, y2 = c.position.y;
  const float area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
  if (std::fabs(area) < 1e-6f) return;
  // Colour is affine over the triangle: its value at a, and its change per pixel across and down.
  const auto channels = [](const SDL_Color& k) {
    return std::array<float, 4>{float(k.a), float(k.r), float(k.g), float(k.b)};
  };
  const std::array<float, 4> c0 = channels(a.color), c1 = channels(b.color), c2 = channels(c.color);
  std::array<float, 4> perX{}, perY{};
  std::array<int, 4> stepX{};
  for (int k = 0; k < 4; ++k) {
    perX[k] = ((c1[k] - c0[k]) * (y2 - y0) - (c2[k] - c0[k]) * (y1 - y0)) / area;
    perY[k] = ((c2[k] - c0[k]) * (x1 - x0) - (c1[k] - c0[k]) * (x2 - x0)) / area;
    stepX[k] = static_cast<int>(perX[k] * kOne);
  }
  // Each edge that spans rows: where it starts, and how far it runs across per row down.
  struct Edge {
    float top, bottom, x, slope;
  };
  Edge edges[3];
  int edgeCount = 0;
  for (const auto& [xa, ya, xb, yb] : {std::array{x0, y0, x1, y1}, std::array{x1, y1, x2, y2}, std::array{x2, y2, x0, y0}}) {
    if (ya == yb) continue;
    const float slope = (xb - xa) / (yb - ya);
    edges[edgeCount++] = ya < yb ? Edge{ya, yb, xa, slope} : Edge{yb, ya, xb, slope};
  }
  const int width = canvas.width();
  const int rowFirst = std::max(0, static_cast<int>(std::ceil(std::min({y0, y1, y2}) - 0.5f)));
  const int rowLast = std::min(canvas.height() - 1, static_cast<int>(std::ceil(std::max({y0, y1, y2}) - 0.5f)) - 1);
  canvas.touch(static_cast<int>(std::floor(std::min({x0, x1, x2}))), rowFirst,
               static_cast<int>(std::ceil(std::max({x0, x1, x2}))), rowLast);
  for (int row = rowFirst; row <= rowLast; ++row) {
    // Pixels whose centres lie inside: between where this row's centre line crosses the edges.
    const float yc = static_cast<float>(row) + 0.5f;
    float from = 1e30f;
    float to = -1e30f;
    for (int e = 0; e < edgeCount; ++e) {
      const Edge& edge = edges[e];
      if (yc < edge.top || yc >= edge.bottom) continue;
      const float x = edge.x + (yc - edge.top) * edge.slope;
      from = std::min(from, x);
      to = std::max(to, x);
    }
    const int first = std::max(0, static_cast<int>(std::ceil(from - 0.5f)));
    const int last = std::min(width - 1, static_cast<int>(std::ceil(to - 0.5f)) - 1);
    if (first > last) continue;
    const float dx = static_cast<float>(first) + 0.5f - x0;
    const float dy = yc - y0;
    std::array<int, 4> start{};
    for (int k = 0; k < 4; ++k) start[k] = static_cast<int>((c0[k] + perX[k] * dx + perY[k] * dy) * kOne + 0.5f);
    const int count = last - first + 1;
    // Alpha runs straight along the row: a span clear at both ends is clear all along (a trail's tail).
    if (start[0] < 32768 && start[0] + stepX[0] * (count - 1) < 32768) continue;
    std::uint32_t* pixels = canvas.row(row) + first;
    std::uint32_t colours[SoftwareCanvas::kSpan];
    for (int done = 0; done < count; done += SoftwareCanvas::kSpan) {
      const int n = std::min(SoftwareCanvas::kSpan, count - done);
      for (int i = 0; i < n; ++i) {
        // Colours inside a triangle lie between its corners' colours, but for rounding at its edges.
        const auto byte = [&](int k) {
          return static_cast<std::uint32_t>(std::clamp((start[k] + (done + i) * stepX[k] + 32768) >> 16, 0, 255));
        };
        colours[i] = SoftwareCanvas::premultipliedBy(byte(0), (byte(1) << 16) | (byte(2) << 8) | byte(3));
      }
      SoftwareCanvas::blendSpan(pixels + done, colours, n);
    }
  }
}

}  // namespace carom
