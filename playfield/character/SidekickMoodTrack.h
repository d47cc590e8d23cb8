#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

class Transform;

// One mood of the sidekick as a tween track: over the tween's time the figure hops, squashes and
// tilts by three curves of normalised time (height in units, vertical scale, degrees).
class SidekickMoodTrack : public SimpleAnimation {
 public:
  Ref<Transform> figure;
  AnimationCurve height;
  AnimationCurve squash;
  AnimationCurve tilt;

  void moveToTime(float time) override;
};

}  // namespace carom
