#include "playfield/balls/WumbleBallEffects.h"

#include <algorithm>

namespace carom {

void WumbleBallEffects::activateTrail(bool isActive) {
  speedTrail.shown = isActive;
  if (isActive && electricChargeCount_ == 0) speedTrail.startLifetime = 0.2f;
}

void WumbleBallEffects::incrementElectricChargeEffects() {
  powerUpParticleEffect.shown = true;
  ++electricChargeCount_;
  powerUpParticleEffect.emissionRate = static_cast<float>(baseEmissionCount + electricChargeCount_);
  const float growth = static_cast<float>(std::min(electricChargeCount_, kChargeGrowthLimit));
  electricTrail.startLifetime = baseElectricTrailLength + growth * 0.025f;
  electricTrail.startSize = baseElectricTrailSize + growth * 0.1f;
  if (electricChargeCount_ > electricChargeCountForSecondaryEffect) {
    secondayPowerUpParticleEffect.shown = true;
    secondayPowerUpParticleEffect.emissionRate = static_cast<float>(baseEmissionCount + electricChargeCount_);
  }
}

void WumbleBallEffects::reset() {
  speedTrail.shown = false;
  captureBubble.shown = false;
  electricChargeCount_ = 0;
  powerUpParticleEffect.emissionRate = 0.0f;
  secondayPowerUpParticleEffect.emissionRate = 0.0f;
  for (BallEffect* effect : {&speedParticlesEffects, &heroParticlesEffects, &powerUpParticleEffect,
                             &secondayPowerUpParticleEffect, &randomizerParticleEffect})
    effect->shown = false;
}

}  // namespace carom
