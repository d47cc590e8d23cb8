#pragma once

#include "platform/canvas/RawImage.h"
#include "platform/core/Ref.h"
#include "ui/animation/SimpleAnimationParticleTrigger.h"
#include "ui/animation/SimpleAnimationTriggerRule.h"

namespace carom {

// Plays particle events by key into an interface image when the play reaches a trigger time. A
// one-shot effect is put away again (effect stopped, picture cleared and hidden) at the disable
// triggers; a looping one keeps running until the track is disabled.
class SimpleAnimationUIParticles : public SimpleAnimationParticleTrigger {
 public:
  Ref<RawImage> renderImage;
  bool loopingParticle = false;
  float forwardDisableTrigger = 0.0f;
  float reverseDisableTrigger = 0.0f;

  void setDirection(bool forward) override;
  void moveToTime(float time) override;

 protected:
  std::optional<std::string> playKey(const std::string& key) override;
  void onDisable() override;

 private:
  void putAway();

  SimpleAnimationTriggerRule disableRule;
};

}  // namespace carom
