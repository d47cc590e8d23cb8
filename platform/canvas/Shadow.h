#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"
#include "platform/render/Rgba.h"

namespace carom {

// Draws its object's text again behind it, in the effect colour, moved by effectDistance
// (canvas units). An Outline draws it at the four diagonal offsets.
class Shadow : public Component {
 public:
  Rgba effectColor{0, 0, 0, 0.5f};
  Vector2 effectDistance{1, -1};

  virtual int copies() const { return 1; }
  // The offset of copy `index`.
  virtual Vector2 offset(int index) const {
    (void)index;
    return effectDistance;
  }
};

class Outline : public Shadow {
 public:
  int copies() const override { return 4; }
  Vector2 offset(int index) const override {
    return {index % 2 == 0 ? effectDistance.x : -effectDistance.x, index < 2 ? effectDistance.y : -effectDistance.y};
  }
};

}  // namespace carom
