#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// Local x and y scale as factors of a base scale, taken when the track is enabled and at its first
// call (or given by SetInitialScale); an axis without keys, and z, keep their current value.
class SimpleAnimationScaleXYRelative : public SimpleAnimation {
 public:
  Ref<Transform> targetTransform;
  AnimationCurve xScale;
  AnimationCurve yScale;
  Vector3 initialScale = Vector3::one();

  void moveToTime(float time) override;
  void SetInitialScale(Vector3 scale) { initialScale = scale; }

 protected:
  void onEnable() override;

 private:
  void captureBase();

  int xScaleKeysLength = -1;
  int yScaleKeysLength = -1;
};

}  // namespace carom
