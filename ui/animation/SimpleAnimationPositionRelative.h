#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// Local x and y offsets by curve from a base position. The base is taken when the track is enabled
// and when its driver starts, each time while updateBasePositionEveryEnable is set (else only the
// first time); z and unanimated axes stay where the object stood then.
class SimpleAnimationPositionRelative : public SimpleAnimation {
 public:
  Ref<Transform> targetTransform;
  AnimationCurve xOffset;
  AnimationCurve yOffset;
  bool updateBasePositionEveryEnable = true;

  void setDirection(bool forward) override;
  void moveToTime(float time) override;

 protected:
  void onEnable() override;

 private:
  void captureBase();

  int xOffsetKeysLength = -1;
  int yOffsetKeysLength = -1;
  Vector3 initialPos;
  bool isInitialPositionSet = false;
  Vector3 pos;
};

}  // namespace carom
