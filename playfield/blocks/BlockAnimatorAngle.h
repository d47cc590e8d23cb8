#pragma once

#include <vector>

#include "playfield/blocks/BlockAnimator.h"

namespace carom {

class GameObject;
class Transform;

// An angled block: its sprite turns itself and its faces take the place of the reference face of
// the angle band (upper left at 0, lower left at 90, lower right at 180, upper right at 270).
class BlockAnimatorAngle : public BlockAnimator {
 public:
  Ref<Transform> blockSVGTransform;
  bool hasFaces = false;
  Ref<GameObject> faceAnimatorNormalFace, faceAnimatorHitFace, faceAnimatorTickleFace, faceAnimatorAngryFace,
      faceAnimatorVeryAngryFace;
  Ref<GameObject> upperLeftFace, upperRightFace, lowerLeftFace, lowerRightFace;

  void reset(float angle) override;
  bool IsRotatedAnimator() const override { return true; }

 private:
  void placeFaces(float band);
};

}  // namespace carom
