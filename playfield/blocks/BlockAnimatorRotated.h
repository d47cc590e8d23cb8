#pragma once

#include "playfield/blocks/BlockAnimator.h"

namespace carom {

class Transform;

// A block whose visuals sit off centre: the offset turns with the angle band and the sprite turns.
class BlockAnimatorRotated : public BlockAnimator {
 public:
  Ref<Transform> blockSVGTransform;
  Ref<Transform> blockVisualParent;
  float xOffset = 0.0f;
  float yOffset = 0.0f;

  void reset(float angle) override;
  bool IsRotatedAnimator() const override { return true; }
};

}  // namespace carom
