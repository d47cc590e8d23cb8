#pragma once

#include <string>

#include "ui/animation/SimpleAnimation.h"

namespace carom {

// Plays a sound event (or starts it as a loop under its own key, never stopped here) when the play
// reaches a trigger time. It plays once until re-armed: snapping to the front re-arms the forward
// trigger and snapping to the end the reverse one, so a restart without the snap stays quiet.
class SimpleAnimationSound : public SimpleAnimation {
 public:
  std::string soundKey;
  bool loopingSound = false;
  bool triggerForward = true;
  bool triggerReverse = false;
  float forwardTrigger = 0.5f;
  float reverseTrigger = 0.5f;

  void setDirection(bool forward) override { animationPlayingForward = forward; }
  void moveToFront() override;
  void moveToEnd() override;
  void moveToTime(float time) override;
  bool hasPlayed() const { return hasPlayed_; }

 private:
  void play();

  bool animationPlayingForward = true;
  float lastTime = 0.0f;
  bool hasPlayed_ = false;
};

}  // namespace carom
