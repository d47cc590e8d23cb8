#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace carom {

// Stands at the shared spin angle, so every such decoration turns in step (or turns on its own
// without uniformRotation); still while the game is paused.
class SimpleSpinnerUniform : public Component {
 public:
  float speed = -10.0f;
  Vector3 axis{0, 0, 1};
  bool randomAxis = false;
  bool uniformRotation = true;
  bool randomSpeed = false;
  bool randomStart = true;
  bool spaceSelf = true;

 protected:
  void start() override;
  void update() override;
  // sign -1 turns the other way.
  void spin(float sign);
};

// As SimpleSpinnerUniform, turning the way the object last moved along x (-1 when it stood still).
class SimpleSpinnerDirectionBased : public SimpleSpinnerUniform {
 public:
  float lastPosX = 0.0f;

 protected:
  void update() override;
};

}  // namespace carom
