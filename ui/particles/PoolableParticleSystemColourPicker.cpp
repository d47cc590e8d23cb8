/*
 * Colours the listed systems first and then lets the base class start playback, so the new colours
 * are in place when it begins. If either list is empty it only logs, and the effect still plays.
 */
#include "ui/particles/PoolableParticleSystemColourPicker.h"

#include "engine/logging/KDebug.h"
#include "engine/random/CosmeticRandom.h"
#include "platform/particles/ParticleSystem.h"

namespace carom {

void PoolableParticleSystemColourPicker::startSystem(bool returnAutomatically) {
  if (systemToCustomize.empty() || startColour.empty()) {
    KDebug::Log("PoolableParticleSystemColourPicker does not have a system to customize or colours to pick from!");
  } else {
    for (const Ref<ParticleSystem>& listed : systemToCustomize) {
      ParticleSystem* system = listed.get();
      if (system == nullptr) continue;
      system->main.startColor = startColour[CosmeticRandom::index(static_cast<int>(startColour.size()))];
      // A gradient set earlier is dropped so that the single colour stands alone.
      system->main.startColorGradient.reset();
    }
  }
  PoolableParticleSystem::startSystem(returnAutomatically);
}

}  // namespace carom
