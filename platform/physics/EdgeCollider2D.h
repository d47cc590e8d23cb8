#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

namespace carom {

// A line through its points (around the offset, scaled with the object), solid from both
// sides: walls and the lower edge.
class EdgeCollider2D : public Collider2D {
 public:
  EdgeCollider2D() = default;
  explicit EdgeCollider2D(std::vector<Vector2> points) : points_(std::move(points)) {}
  const std::vector<Vector2>& points() const { return points_; }
  void setPoints(std::vector<Vector2> points);

 protected:
  void makeShapes(const ShapePlacement& placement, std::vector<std::unique_ptr<b2Shape>>& shapes) const override;

 private:
  std::vector<Vector2> points_;
};

}  // namespace carom
