#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class ParticleSystem;

// Starts a particle system (with its children) at a moment of an animation clip.
class animationEventParticle : public Component {
 public:
  Ref<ParticleSystem> particleSystemToPlay;

  void AnimationEventPlayParticle();

 protected:
  void awake() override;
};

}  // namespace carom
