#pragma once

#include "playfield/blocks/BlockAnimator.h"

namespace carom {

class Transform;

// An armoured block: its sprite turns itself, and a ball on the armour plays the armoured hit,
// even while a non-interruptible state plays.
class BlockAnimatorArmoured : public BlockAnimator {
 public:
  Ref<Transform> blockSVGTransform;

  void reset(float angle) override;
  void blockWasHit(bool damageTaken, bool electrified, bool superBall) override;
  bool IsRotatedAnimator() const override { return true; }
};

}  // namespace carom
