/*
 * Draws separately for each listed system before the base class starts playback, so the systems of
 * one effect can differ. If either list is empty it logs and starts the effect without touching
 * its colours.
 */
#include "ui/particles/PoolableParticleSystemGradientPicker.h"

#include "engine/logging/KDebug.h"
#include "engine/random/CosmeticRandom.h"
#include "platform/particles/ParticleSystem.h"

namespace carom {

void PoolableParticleSystemGradientPicker::startSystem(bool returnAutomatically) {
  if (systemToCustomize.empty() || startGradient.empty()) {
    KDebug::Log("PoolableParticleSystemColourPicker does not have a system to customize or gradients to pick from!");
  } else {
    for (const Ref<ParticleSystem>& listed : systemToCustomize) {
      ParticleSystem* system = listed.get();
      if (system == nullptr) continue;
      const Gradient& drawn = startGradient[CosmeticRandom::index(static_cast<int>(startGradient.size()))];
      // Built anew from the drawn keys, so the mode is Fixed whatever the entry uses and the entry
      // itself stays unchanged.
      system->main.startColorGradient = Gradient(drawn.colorKeys(), drawn.alphaKeys(), GradientMode::Fixed);
    }
  }
  PoolableParticleSystem::startSystem(returnAutomatically);
}

}  // namespace carom
