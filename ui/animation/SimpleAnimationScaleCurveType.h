#pragma once

#include "engine/scheduling/AnimationCurveType.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// Uniform scale by a shared curve by type, times scaleOffset. Each start takes a fresh copy of the
// forward curve, or in reverse of the reverse curve when swapCurvesOnReverse is set (otherwise
// the reverse replays the curve it has); a positive timeOffset delays the copy's keys.
class SimpleAnimationScaleCurveType : public SimpleAnimation {
 public:
  Ref<Transform> targetTransform;
  AnimationCurveType forwardScaleCurve = AnimationCurveType::UIPanelMoveIn;
  AnimationCurveType reverseScaleCurve = AnimationCurveType::easeOut;
  bool swapCurvesOnReverse = false;
  float timeOffset = 0.0f;
  float scaleOffset = 1.0f;

  void setDirection(bool forward) override;
  void moveToTime(float time) override;

 private:
  void takeCurve(AnimationCurveType type);

  bool curveTaken = false;
  AnimationCurve scaleCurve;
  int scaleCurveKeysLength = -1;
};

}  // namespace carom
