#pragma once

#include "platform/physics/Collider2D.h"

namespace carom {

// A circle of radius (scaled by the larger of the object's x and y scale) around its offset.
class CircleCollider2D : public Collider2D {
 public:
  explicit CircleCollider2D(float radius = 0.5f) : radius_(radius) {}
  float radius() const { return radius_; }
  void setRadius(float radius);

 protected:
  void makeShapes(const ShapePlacement& placement, std::vector<std::unique_ptr<b2Shape>>& shapes) const override;

 private:
  float radius_;
};

}  // namespace carom
