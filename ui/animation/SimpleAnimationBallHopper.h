#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/canvas/Image.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector.h"
#include "platform/render/Renderer.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// A waiting ball's hop: local y by curve and, unless it is a super ball, x and y scale by curve,
// from the position and scale captured at the first call (an axis without keys keeps its captured
// value). The renderer and image are for the ball that owns the track.
class SimpleAnimationBallHopper : public SimpleAnimation {
 public:
  Ref<Transform> targetTransform;
  AnimationCurve yOffset;
  AnimationCurve xScale;
  AnimationCurve yScale;
  bool isSuperWumble = false;
  Ref<Renderer> targetRenderer;
  Ref<Image> svgImage;

  void moveToTime(float time) override;

 private:
  int yOffsetKeysLength = -1;
  int xScaleKeysLength = -1;
  int yScaleKeysLength = -1;
  Vector3 capturedPosition;
  Vector3 capturedScale = Vector3::one();
};

}  // namespace carom
