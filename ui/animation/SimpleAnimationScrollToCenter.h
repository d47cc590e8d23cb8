#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// Scrolls a container so that an object ends at a centre point: vertically (the default) and, when
// horizontal is set, sideways too. The path is worked out whenever the duration or direction is
// set; forward plays run it along the movement curve, reverse plays leave the container.
class SimpleAnimationScrollToCenter : public SimpleAnimation {
 public:
  Ref<Transform> scrollContainer;
  Ref<Transform> objectToPutInCenter;
  Ref<Transform> centerPoint;
  AnimationCurve movementCurve = AnimationCurve::linear();
  bool vertical = true;
  bool horizontal = false;

  void setDuration(float time) override;
  void setDirection(bool forward) override;
  void moveToTime(float time) override;

 private:
  void computePath();

  bool currentDirectionForward = true;
  Vector3 scrollStart;
  Vector3 scrollDestination;
};

}  // namespace carom
