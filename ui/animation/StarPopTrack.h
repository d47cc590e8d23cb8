#pragma once

#include "ui/animation/SimpleAnimation.h"

namespace carom {

// A star popping into its slot: from nothing it swells past its size and settles back, over the
// driver's duration.
class StarPopTrack : public SimpleAnimation {
 public:
  float overshoot = 1.35f;

  void moveToTime(float time) override;
};

}  // namespace carom
