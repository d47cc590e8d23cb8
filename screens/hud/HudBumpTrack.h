#pragma once

#include "ui/animation/SimpleAnimation.h"

namespace carom {

// A bump of its object: from full size up to `peak` halfway through the play and back, so the
// object rests at full size at either end.
class HudBumpTrack : public SimpleAnimation {
 public:
  float peak = 1.25f;

  void moveToTime(float time) override;
};

}  // namespace carom
