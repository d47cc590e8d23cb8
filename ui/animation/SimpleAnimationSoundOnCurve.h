#pragma once

#include <string>

#include "platform/animation/AnimationCurve.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// Sounds once each time soundTiming rises above the threshold, going either way; a quiet track does
// nothing.
class SimpleAnimationSoundOnCurve : public SimpleAnimation {
 public:
  std::string soundKey;
  AnimationCurve soundTiming;
  float threshold = 0.5f;

  void setIsQuiet(bool isQuiet) { quiet = isQuiet; }
  void moveToTime(float time) override;

 private:
  bool hitTheThreshold = false;
  bool quiet = false;
};

}  // namespace carom
