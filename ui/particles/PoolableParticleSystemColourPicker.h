#pragma once

#include <vector>

#include "platform/render/Rgba.h"
#include "ui/particles/PoolableParticleSystem.h"

namespace carom {

// Each listed system starts with a colour drawn evenly from startColour (cosmetic random, so a
// seeded level's draws never shift).
class PoolableParticleSystemColourPicker : public PoolableParticleSystem {
 public:
  std::vector<Rgba> startColour;
  std::vector<Ref<ParticleSystem>> systemToCustomize;

  void startSystem(bool returnAutomatically) override;
};

}  // namespace carom
