/*
 * Widens a polyline into a ribbon: each point gives one vertex on either side, and neighbouring
 * pairs are joined by two triangles. The sideways offset follows the average of the normals of the
 * segments that meet at the point, lengthened so the ribbon keeps its width through a bend.
 */
#include "platform/render/LineStrip.h"

#include <SDL_render.h>

#include <algorithm>

namespace carom {
namespace {

constexpr float kMiterLimit = 2.0f;

Vector2 normalOf(Vector2 direction) { return Vector2{-direction.y, direction.x}.normalized(); }

}  // namespace

void LineStrip::build(const std::vector<Point>& points, bool loop, std::vector<SDL_Vertex>& vertices,
                      std::vector<int>& indices) {
  vertices.clear();
  indices.clear();
  const int n = static_cast<int>(points.size());
  if (n < 2) return;
  for (int i = 0; i < n; ++i) {
    const bool hasPrevious = i > 0 || loop;
    const bool hasNext = i < n - 1 || loop;
    const Vector2 here = points[i].position;
    const Vector2 previous = points[(i - 1 + n) % n].position;
    const Vector2 next = points[(i + 1) % n].position;
    const Vector2 inNormal = hasPrevious ? normalOf(here - previous) : normalOf(next - here);
    const Vector2 outNormal = hasNext ? normalOf(next - here) : inNormal;
    Vector2 miter = (inNormal + outNormal).normalized();
    // A line that doubles straight back has opposite normals that cancel out, so the outgoing one
    // is used alone.
    if (miter.sqrMagnitude() < 1e-6f) miter = outNormal;
    // At a right angle the cosine is about 0.71, so a half width of 1 becomes 1.41; the floor of
    // 0.5 stops sharper corners at twice the half width.
    const float cosine = std::max(Vector2::dot(miter, outNormal), 1.0f / kMiterLimit);
    const Vector2 offset = miter * (points[i].width * 0.5f / cosine);
    const Rgba& c = points[i].colour;
    const SDL_Color colour{c.red8(), c.green8(), c.blue8(), c.alpha8()};
    const float u = static_cast<float>(i) / static_cast<float>(n - 1);
    vertices.push_back({{here.x + offset.x, here.y + offset.y}, colour, {u, 0.0f}});
    vertices.push_back({{here.x - offset.x, here.y - offset.y}, colour, {u, 1.0f}});
  }
  const int segments = loop ? n : n - 1;
  for (int i = 0; i < segments; ++i) {
    const int a = 2 * i;
    // The modulo closes a loop: with three points the last segment joins vertices 4 and 5 to 0 and
    // 1.
    const int b = 2 * ((i + 1) % n);
    indices.insert(indices.end(), {a, a + 1, b, b, a + 1, b + 1});
  }
}

}  // namespace carom
