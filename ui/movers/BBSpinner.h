#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace carom {

// A decoration that always turns, paused game or not.
class BBSpinner : public Component {
 public:
  float speed = -10.0f;  // degrees per second, negative clockwise
  Vector3 axis{0, 0, 1};
  bool randomAxis = false;
  bool randomSpeed = false;
  bool randomStart = true;
  bool spaceSelf = true;

 protected:
  void start() override;
  void update() override;
};

}  // namespace carom
