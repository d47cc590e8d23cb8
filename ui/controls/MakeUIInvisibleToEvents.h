#pragma once

#include "platform/canvas/RaycastFilter.h"
#include "platform/core/Component.h"

namespace carom {

// Lets presses pass through its interface element to whatever lies below.
class MakeUIInvisibleToEvents : public Component, public RaycastFilter {
 public:
  bool isRaycastLocationValid(Vector2) const override { return false; }
};

}  // namespace carom
