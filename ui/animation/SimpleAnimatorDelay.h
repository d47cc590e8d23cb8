#pragma once

namespace carom {

// The start delay of the auto-start components: the delay grows or shrinks by a random share of
// itself within [-range, range]; no change for a range of 0 or less.
class SimpleAnimatorDelay {
 public:
  static float tweaked(float delayTime, float delayTimeTweakageRange);
};

}  // namespace carom
