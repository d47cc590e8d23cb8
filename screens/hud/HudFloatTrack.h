#pragma once

#include "ui/animation/SimpleAnimation.h"

namespace carom {

// Pops its object in, floats it up by `rise` canvas units and fades it out from `fadeFrom` of
// the play on (through a canvas group on the object): the pickup notes and the screen-clear
// banner. The object's anchored place at rest is the origin of the rise.
class HudFloatTrack : public SimpleAnimation {
 public:
  float rise = 0.0f;
  float popUntil = 0.2f;  // fraction of the play spent swelling in
  float fadeFrom = 0.75f;

  void moveToTime(float time) override;
};

}  // namespace carom
