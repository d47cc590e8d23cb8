/*
 * Builds a collider's box in its body's frame and has it rebuilt when the size changes.
 */
#include "platform/physics/BoxCollider2D.h"

#include <box2d/b2_polygon_shape.h>

#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/ShapePlacement.h"

namespace carom {

void BoxCollider2D::setSize(Vector2 size) {
  size_ = size;
  rebuild();
}

void BoxCollider2D::makeShapes(const ShapePlacement& placement, std::vector<std::unique_ptr<b2Shape>>& shapes) const {
  const float halfWidth = std::abs(size_.x * placement.scale.x) * 0.5f;
  const float halfHeight = std::abs(size_.y * placement.scale.y) * 0.5f;
  // Written as negated comparisons so that NaN is refused too. The test is on half sides, so each
  // full side must exceed twice the slop; a refused box adds no shape.
  if (!(halfWidth > b2_linearSlop) || !(halfHeight > b2_linearSlop)) {
    Log::warning("[BoxCollider2D] Size too small for a collider", gameObject());
    return;
  }
  auto box = std::make_unique<b2PolygonShape>();
  box->SetAsBox(halfWidth, halfHeight, placement.point(offset()), placement.toBody.q.GetAngle());
  shapes.push_back(std::move(box));
}

}  // namespace carom
