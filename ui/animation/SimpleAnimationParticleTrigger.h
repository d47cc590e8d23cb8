#pragma once

#include <optional>
#include <string>

#include "ui/animation/SimpleAnimation.h"
#include "ui/animation/SimpleAnimationTriggerRule.h"

namespace carom {

// Base of the tracks that play particle events by key at trigger times: a direction is armed when
// its key is set, reaching the trigger counts, and a new play first stops the looping effect the
// last one left running. Disabling the track stops it too, unless the app is quitting.
class SimpleAnimationParticleTrigger : public SimpleAnimation {
 public:
  std::string forwardTriggerParticleKey;
  std::string reverseTriggerParticleKey;
  float forwardTrigger = 0.5f;
  float reverseTrigger = 0.5f;
  // The handle of the looping effect this track started, if one runs.
  std::optional<std::string> particleID;

  void setDirection(bool forward) override;
  void moveToTime(float time) override;

 protected:
  // Plays the key; the handle it returns is kept.
  virtual std::optional<std::string> playKey(const std::string& key) = 0;
  // Stops the running looping effect when the controller is there.
  void stopParticle();
  void onDisable() override;
  void onApplicationQuit() override { applicationIsQuitting = true; }

  bool applicationIsQuitting = false;

 private:
  void play(const std::string& key);

  SimpleAnimationTriggerRule rule;
};

}  // namespace carom
