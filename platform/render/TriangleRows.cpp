#include "platform/render/TriangleRows.h"

#include <algorithm>
#include <cmath>

namespace carom {
namespace {

float channel(const SDL_Color& c, int k) {
  const std::uint8_t channels[4] = {c.a, c.r, c.g, c.b};
  return static_cast<float>(channels[k]);
}

}  // namespace

TriangleRows::TriangleRows(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int width, int height,
                           int channels)
    : width_(width) {
  const float x0 = a.position.x, y0 = a.position.y;
  const float x1 = b.position.x, y1 = b.position.y;
  const float x2 = c.position.x, y2 = c.position.y;
  const float area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
  // Also refuses corners that are not numbers, or so far off that the area overflows.
  if (!(std::fabs(area) >= 1e-6f) || !std::isfinite(area)) return;
  if (a.color.a == 0 && b.color.a == 0 && c.color.a == 0) return;
  x0_ = x0;
  y0_ = y0;
  for (int k = 0; k < channels; ++k) {
    const float c0 = channel(a.color, k), c1 = channel(b.color, k), c2 = channel(c.color, k);
    planes_[k] = {c0, ((c1 - c0) * (y2 - y0) - (c2 - c0) * (y1 - y0)) / area,
                  ((c2 - c0) * (x1 - x0) - (c1 - c0) * (x2 - x0)) / area};
    step_[k] = toFixed(planes_[k].perX * kOne);
  }
  // Each row meets the long edge (top to bottom corner) and one short one: the upper above the
  // middle corner, the lower from it on.
  struct Point {
    float x, y;
  };
  std::array<Point, 3> corner{Point{x0, y0}, Point{x1, y1}, Point{x2, y2}};
  // Top to bottom, corners at one height kept in their order (as a stable sort leaves them).
  const auto order = [&corner](int i, int j) {
    if (corner[j].y < corner[i].y) std::swap(corner[i], corner[j]);
  };
  order(0, 1);
  order(1, 2);
  order(0, 1);
  const auto edge = [](const Point& from, const Point& to) {
    return Edge{from.x, from.y, from.y == to.y ? 0.0f : (to.x - from.x) / (to.y - from.y)};
  };
  long_ = edge(corner[0], corner[2]);
  upper_ = edge(corner[0], corner[1]);
  lower_ = edge(corner[1], corner[2]);
  rowFirst_ = std::max(0, firstCentreFrom<OneLane>(corner[0].y, height));
  rowMiddle_ = firstCentreFrom<OneLane>(corner[1].y, height);
  rowEnd_ = std::min(height, firstCentreFrom<OneLane>(corner[2].y, height));
  const float w = static_cast<float>(width);
  left_ = std::max(0, static_cast<int>(std::floor(std::clamp(std::min({x0, x1, x2}), -1.0f, w))));
  right_ = std::min(width - 1, static_cast<int>(std::ceil(std::clamp(std::max({x0, x1, x2}), -1.0f, w))));
}

}  // namespace carom
