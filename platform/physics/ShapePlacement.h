#pragma once

#include <box2d/b2_math.h>

#include "platform/core/Vector.h"

namespace carom {

// Where a collider's own coordinates land on its body: its offset from the body, turn and
// the object's scale. Only the physics sources see it: it speaks Box2D.
struct ShapePlacement {
  b2Transform toBody;
  b2Vec2 scale{1.0f, 1.0f};
  b2Vec2 point(Vector2 local) const { return b2Mul(toBody, b2Vec2(local.x * scale.x, local.y * scale.y)); }
};

}  // namespace carom
