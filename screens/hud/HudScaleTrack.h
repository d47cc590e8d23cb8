#pragma once

#include "ui/animation/SimpleAnimation.h"

namespace carom {

// Scales its object from `from` at the start of the play to `to` at its end: a highlighted
// navigation button swells, a fading label shrinks away.
class HudScaleTrack : public SimpleAnimation {
 public:
  float from = 1.0f;
  float to = 1.2f;

  void moveToTime(float time) override;
};

}  // namespace carom
