#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// Local x and y offsets by curve from the place the object stood at the first call; an axis without
// keys follows wherever it is now. Needs a target or its own transform: without either it logs
// and switches itself off when enabled.
class SimpleAnimationAdjustPosition : public SimpleAnimation {
 public:
  Ref<Transform> targetTransform;
  AnimationCurve xOffset;
  AnimationCurve yOffset;

  void moveToTime(float time) override;

 protected:
  void onEnable() override;

 private:
  int xOffsetKeysLength = -1;
  int yOffsetKeysLength = -1;
  float initialXPos = 0.0f;
  float initialYPos = 0.0f;
};

}  // namespace carom
