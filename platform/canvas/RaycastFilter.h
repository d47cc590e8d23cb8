#pragma once

#include "platform/core/Vector.h"

namespace carom {

// A component that decides whether the graphics of its object take a press at a screen point.
class RaycastFilter {
 public:
  virtual ~RaycastFilter() = default;
  virtual bool isRaycastLocationValid(Vector2 screen) const = 0;
};

}  // namespace carom
