#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace carom {

class SimpleAnimator;

// Base of every animation track: turns a time in seconds of its driver's play (after the driver's
// time curve) into one visible effect. The driver calls these in its track order; main thread.
class SimpleAnimation : public Component {
 public:
  // The track animates its own object's transform instead of a named target (kinds that say so).
  bool getMyTransform = false;
  // Seconds; given by the driver.
  float duration = 0.0f;

  // The driver on this track's object, cached; none when the object has none.
  virtual SimpleAnimator* controllingAnimator();
  virtual void setDuration(float time) { duration = time; }
  virtual void setDirection(bool /*forward*/) {}
  virtual void moveToFront() { moveToTime(0.0f); }
  virtual void moveToEnd() { moveToTime(duration); }
  virtual void moveToTime(float /*time*/) {}

 protected:
  // True when the curve has keys enough to animate (two or more); the count is read only while
  // keysLength is -1, so a curve changed later keeps its first verdict.
  static bool animates(const AnimationCurve& curve, int& keysLength);
  // With getMyTransform set the track animates its own transform: the target becomes it.
  void resolveOwnTarget(Ref<Transform>& target) const;

  Ref<SimpleAnimator> myController;
};

}  // namespace carom
