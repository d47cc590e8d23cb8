#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace carom {

// Plays the driver on its own object forward from the front on its first frame, after an
// optional delay of scaled time (tweaked once by a random share of itself).
class SimpleAnimatorPlayOnAwake : public Component {
 public:
  float delayTime = 0.0f;
  float delayTimeTweakageRange = 0.0f;

  void runAnim();

 protected:
  void start() override;

 private:
  Routine runAfterDelay();
};

}  // namespace carom
