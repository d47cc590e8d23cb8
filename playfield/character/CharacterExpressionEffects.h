#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class ParticleSystem;

// The character's little effects that its clips call at chosen moments: an exclamation mark over
// its head and a puff of dust at its feet. Sits on the animated object so the clips reach it.
class CharacterExpressionEffects : public Component {
 public:
  Ref<ParticleSystem> exclamationEffect;
  Ref<ParticleSystem> squashEffect;

  void ExclamationEffect();
  // The dust and whatever hangs below it.
  void SquashEffect();

 protected:
  void awake() override;
};

}  // namespace carom
