#pragma once

#include "platform/core/Component.h"

namespace carom {

class BallLauncher;
class BombThrower;

// The bottom of the playfield: balls come home here, treasures are collected and the bomb goes off.
class LowerEdgeCollector : public Component {
 public:
  BallLauncher* myLauncher = nullptr;
  BombThrower* thrower = nullptr;

 protected:
  void awake() override;
  void onCollisionEnter2D(const Collision2D& collision) override;
};

}  // namespace carom
