/*
 * Registers its two effects as message handlers by name, so an animation clip's event can start
 * them.
 */
#include "playfield/character/CharacterExpressionEffects.h"

#include "platform/particles/ParticleSystem.h"

namespace carom {

void CharacterExpressionEffects::awake() {
  // These strings must stay equal to the event names in the clips.
  addMessageHandler("ExclamationEffect", &CharacterExpressionEffects::ExclamationEffect);
  addMessageHandler("SquashEffect", &CharacterExpressionEffects::SquashEffect);
}

void CharacterExpressionEffects::ExclamationEffect() {
  if (ParticleSystem* effect = exclamationEffect.get()) effect->play(false);
}

void CharacterExpressionEffects::SquashEffect() {
  if (ParticleSystem* effect = squashEffect.get()) effect->play(true);
}

}  // namespace carom
