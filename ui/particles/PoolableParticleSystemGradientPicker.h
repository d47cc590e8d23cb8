#pragma once

#include <vector>

#include "platform/animation/Gradient.h"
#include "ui/particles/PoolableParticleSystem.h"

namespace carom {

// Each listed system starts with a gradient drawn evenly from startGradient, put into fixed
// (stepped) mode, each particle taking a random colour of it (cosmetic random).
class PoolableParticleSystemGradientPicker : public PoolableParticleSystem {
 public:
  std::vector<Gradient> startGradient;
  std::vector<Ref<ParticleSystem>> systemToCustomize;

  void startSystem(bool returnAutomatically) override;
};

}  // namespace carom
