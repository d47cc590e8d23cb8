#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace carom {

class Transform;

// A driver of its own that moves one transform by curves of time in seconds: local x and y,
// rotation about z, x and y scale and a factor on the whole scale. A curve with fewer than two
// keys leaves its property alone. Loops by default and starts whenever it is enabled.
class Simple2DAnimator : public Component {
 public:
  Ref<Transform> targetTransform;
  AnimationCurve xOffset, yOffset, zRotation, xScale, yScale, scaleAll;
  float duration = 2.0f;
  float forwardSpeed = 1.0f;
  float reverseSpeed = 1.0f;
  bool loops = true;
  bool playOnEnable = true;
  // The target is hidden at the front and when a reverse play stops.
  bool deactivateWhenOff = true;

  float theTime = 0.0f;
  bool animationShouldPlay = false;
  bool forward = true;

  void restartAnimation(bool playForward);
  void restartAfterDelay(float delay, bool playForward);
  void moveToFront();
  void moveToEnd() { moveToTime(duration); }
  void moveToTime(float time);
  void stop();

 protected:
  void onEnable() override;
  void update() override;

 private:
  void setTargetActive(bool active);
  void readKeyCounts();

  // The scale at the first move: axes without a curve keep it, so the whole-scale factor does
  // not compound frame after frame.
  Vector3 baseScale_;
  int xOffsetKeysLength = -1, yOffsetKeysLength = -1, zRotationKeysLength = -1;
  int scaleAllKeysLength = -1, xScaleKeysLength = -1, yScaleKeysLength = -1;
};

}  // namespace carom
