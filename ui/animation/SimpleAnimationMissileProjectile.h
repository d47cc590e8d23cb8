#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "ui/animation/SimpleAnimationMoveToWorldPosition.h"

namespace carom {

// A missile's flight: moves the target along the movement curve in either direction of play and,
// until nine tenths of the way, turns the steered part to face the end point (up toward it). The
// last tenth keeps its heading, so the nose does not swing round as it closes in.
class SimpleAnimationMissileProjectile : public SimpleAnimationMoveToWorldPosition {
 public:
  static constexpr float RotationOffset = 90.0f;
  static constexpr float kSteeringEnds = 0.9f;

  Ref<Transform> rotateTransfrom;

  void moveToTime(float time) override;
};

}  // namespace carom
