#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

namespace carom {

// One or more convex paths (3 to 8 points each, around the offset, scaled with the object),
// each its own fixture on the same body. A path that is not convex is a log line and left out.
class PolygonCollider2D : public Collider2D {
 public:
  using Path = std::vector<Vector2>;

  PolygonCollider2D() = default;
  explicit PolygonCollider2D(std::vector<Path> paths) : paths_(std::move(paths)) {}
  const std::vector<Path>& paths() const { return paths_; }
  void setPaths(std::vector<Path> paths);

  // 3 to 8 points, turning one way, with no point on a line through its neighbours.
  static bool isConvex(const Path& path);

 protected:
  void makeShapes(const ShapePlacement& placement, std::vector<std::unique_ptr<b2Shape>>& shapes) const override;

 private:
  std::vector<Path> paths_;
};

}  // namespace carom
