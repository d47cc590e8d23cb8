#pragma once

#include "platform/physics/Collider2D.h"

namespace carom {

// A box of size (scaled by the object's scale) centred on its offset, turned with the object.
class BoxCollider2D : public Collider2D {
 public:
  explicit BoxCollider2D(Vector2 size = {1.0f, 1.0f}) : size_(size) {}
  Vector2 size() const { return size_; }
  void setSize(Vector2 size);

 protected:
  void makeShapes(const ShapePlacement& placement, std::vector<std::unique_ptr<b2Shape>>& shapes) const override;

 private:
  Vector2 size_;
};

}  // namespace carom
