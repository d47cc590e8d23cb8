#pragma once

#include "platform/core/Ref.h"
#include "ui/animation/SimpleAnimation.h"
#include "ui/animation/SimpleAnimationTriggerRule.h"

namespace carom {

class ParticleSystem;

// Plays a particle system with its children when the play reaches a trigger time, going forward
// or back. Disabling the track stops a looping system, except while the app quits.
class SimpleAnimationParticles : public SimpleAnimation {
 public:
  Ref<ParticleSystem> theParticleSystem;
  // Both directions armed, reaching a trigger counts.
  SimpleAnimationTriggerRule rule = armedBothWays();

  void setDirection(bool forward) override { rule.setDirection(forward); }
  void moveToTime(float time) override;

 protected:
  void awake() override;
  void onDisable() override;
  void onApplicationQuit() override { applicationIsQuitting = true; }

 private:
  static SimpleAnimationTriggerRule armedBothWays();
  void play();

  bool applicationIsQuitting = false;
};

}  // namespace carom
