#pragma once

#include "platform/core/Component.h"

namespace carom {

// The character's celebration on the success screen: a sound for the stars the score earned, played
// on the victory animation's beats. The first beat of a showing opens a window of
// soundsPlayingDuration game seconds; later beats stay silent, so a long animation does not keep
// cheering over the next screen.
class GameSuccessWumbleSounds : public Component {
 public:
  float soundsPlayingDuration = 7.0f;

  void PlaySuccessSound();
  // Allows sounds again, as enabling or disabling the component does.
  void reset();
  bool isAllowedToPlaySound() const { return isAllowedToPlaySound_; }

 protected:
  void onEnable() override { reset(); }
  void onDisable() override { reset(); }

 private:
  bool isAllowedToPlaySound_ = true;
  bool hasStartedCountdown_ = false;
};

}  // namespace carom
