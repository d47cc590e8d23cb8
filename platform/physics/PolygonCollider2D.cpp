/*
 * Turns each path into a Box2D polygon. The points are placed on the body first and tested for
 * convexity afterwards, so the object's scale counts in the test. A path that fails is logged by
 * its index and skipped, and the others are still built.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_settings.h>

#include "platform/log/Log.h"
#include "platform/physics/ShapePlacement.h"

namespace carom {

void PolygonCollider2D::setPaths(std::vector<Path> paths) {
  paths_ = std::move(paths);
  rebuild();
}

bool PolygonCollider2D::isConvex(const Path& path) {
  const std::size_t count = path.size();
  if (count < 3 || count > static_cast<std::size_t>(b2_maxPolygonVertices)) return false;
  int sign = 0;
  // The cross product of the two edges meeting at b gives the turn there: (0,0), (1,0), (1,1)
  // yields 1, a left turn. Either winding passes, provided the corners agree.
  for (std::size_t i = 0; i < count; ++i) {
    const Vector2 a = path[i];
    const Vector2 b = path[(i + 1) % count];
    const Vector2 c = path[(i + 2) % count];
    const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    // Box2D welds points closer than half a linear slop; a corner that flat is no corner.
    if (std::abs(cross) <= b2_linearSlop * b2_linearSlop) return false;
    const int turn = cross > 0.0f ? 1 : -1;
    if (sign != 0 && turn != sign) return false;
    sign = turn;
  }
  return true;
}

void PolygonCollider2D::makeShapes(const ShapePlacement& placement,
                                   std::vector<std::unique_ptr<b2Shape>>& shapes) const {
  for (std::size_t index = 0; index < paths_.size(); ++index) {
    Path placed;
    b2Vec2 points[b2_maxPolygonVertices];
    const Path& path = paths_[index];
    // The loop stops at the end of the points array. A longer path is then refused by its own size
    // below, since placed holds just its first points.
    for (std::size_t i = 0; i < path.size() && i < static_cast<std::size_t>(b2_maxPolygonVertices); ++i) {
      points[i] = placement.point(path[i] + offset());
      placed.push_back({points[i].x, points[i].y});
    }
    if (path.size() > static_cast<std::size_t>(b2_maxPolygonVertices) || !isConvex(placed)) {
      Log::warning("[PolygonCollider2D] Path " + std::to_string(index) + " is not a convex polygon of 3 to 8 points",
                   gameObject());
      continue;
    }
    auto polygon = std::make_unique<b2PolygonShape>();
    polygon->Set(points, static_cast<int32>(path.size()));
    shapes.push_back(std::move(polygon));
  }
}

}  // namespace carom
