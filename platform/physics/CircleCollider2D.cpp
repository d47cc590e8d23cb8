/*
 * Builds a collider's circle in its body's frame and has it rebuilt when the radius changes.
 */
#include "platform/physics/CircleCollider2D.h"

#include <box2d/b2_circle_shape.h>

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/ShapePlacement.h"

namespace carom {

void CircleCollider2D::setRadius(float radius) {
  radius_ = radius;
  rebuild();
}

void CircleCollider2D::makeShapes(const ShapePlacement& placement,
                                  std::vector<std::unique_ptr<b2Shape>>& shapes) const {
  // A circle cannot stretch into an ellipse, so one factor serves both axes: radius 0.5 at scale
  // (2, -3) becomes 1.5, the sign of a mirrored axis being dropped.
  const float radius = radius_ * std::max(std::abs(placement.scale.x), std::abs(placement.scale.y));
  if (!(radius > b2_linearSlop)) {
    Log::warning("[CircleCollider2D] Radius too small for a collider", gameObject());
    return;
  }
  auto circle = std::make_unique<b2CircleShape>();
  circle->m_p = placement.point(offset());
  circle->m_radius = radius;
  shapes.push_back(std::move(circle));
}

}  // namespace carom
