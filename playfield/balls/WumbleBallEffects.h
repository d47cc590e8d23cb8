#pragma once

#include "platform/core/Component.h"

namespace carom {

// One effect a ball can show: on or off, with the numbers the ball's look drives.
struct BallEffect {
  bool shown = false;
  float emissionRate = 0.0f;
  float startLifetime = 0.0f;
  float startSize = 0.0f;
};

// Switches a ball's trails and particles. The ball decides when; this only shows.
class WumbleBallEffects : public Component {
 public:
  static constexpr int kChargeGrowthLimit = 8;

  void activateCaptureBubble(bool isActive) { captureBubble.shown = isActive; }
  void activateTrail(bool isActive);
  void incrementElectricChargeEffects();
  void reset();
  int electricChargeCount() const { return electricChargeCount_; }

  BallEffect speedTrail, speedParticlesEffects, heroParticlesEffects, powerUpParticleEffect,
      secondayPowerUpParticleEffect, electricTrail, randomizerParticleEffect, captureBubble;
  int baseEmissionCount = 10;
  float baseElectricTrailLength = 0.1f;
  float baseElectricTrailSize = 0.3f;
  int electricChargeCountForSecondaryEffect = 3;

 private:
  int electricChargeCount_ = 0;
};

}  // namespace carom
