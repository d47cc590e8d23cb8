/*
 * Answers the message AnimationEventPlayParticle by playing the referenced system; clips must send
 * exactly that name, and a missing system is ignored.
 */
#include "ui/relays/AnimationEventParticle.h"

#include "platform/particles/ParticleSystem.h"

namespace carom {

void animationEventParticle::awake() {
  addMessageHandler("AnimationEventPlayParticle", &animationEventParticle::AnimationEventPlayParticle);
}

void animationEventParticle::AnimationEventPlayParticle() {
  if (ParticleSystem* system = particleSystemToPlay.get()) system->play(true);
}

}  // namespace carom
