/*
 * Builds a collider's line as separate Box2D edges, one for each pair of neighbouring points that
 * lie far enough apart.
 */
#include "platform/physics/EdgeCollider2D.h"

#include <box2d/b2_edge_shape.h>

#include "platform/log/Log.h"
#include "platform/physics/ShapePlacement.h"

namespace carom {

void EdgeCollider2D::setPoints(std::vector<Vector2> points) {
  points_ = std::move(points);
  rebuild();
}

void EdgeCollider2D::makeShapes(const ShapePlacement& placement, std::vector<std::unique_ptr<b2Shape>>& shapes) const {
  if (points_.size() < 2) {
    Log::warning("[EdgeCollider2D] An edge needs two points", gameObject());
    return;
  }
  // Box2D's chains collide from one side only; separate two-sided edges keep both.
  for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
    // The offset is added before placement, so it is scaled and turned along with the points.
    const b2Vec2 a = placement.point(points_[i] + offset());
    const b2Vec2 b = placement.point(points_[i + 1] + offset());
    // Skips a piece too short to have a reliable direction. The next one starts from its own first
    // point, so the gap left is no wider than the slop.
    if ((b - a).Length() <= b2_linearSlop) continue;
    auto edge = std::make_unique<b2EdgeShape>();
    edge->SetTwoSided(a, b);
    shapes.push_back(std::move(edge));
  }
}

}  // namespace carom
