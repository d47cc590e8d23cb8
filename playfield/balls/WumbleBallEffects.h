#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;

// One effect a ball can show: on or off, with the numbers the ball's look drives. Its drawn part,
// when the ball has one, is an object carrying a particle system, a trail or a plain graphic; it
// is built the first time the effect shows, so a ball pays only for the effects it has shown.
struct BallEffect {
  bool shown = false;
  float emissionRate = 0.0f;
  float startLifetime = 0.0f;
  float startSize = 0.0f;
  Ref<GameObject> view;
  std::function<GameObject*()> makeView;
};

// Switches a ball's trails and particles. The ball decides when; this only shows.
class WumbleBallEffects : public Component {
 public:
  static constexpr int kChargeGrowthLimit = 8;
  static constexpr float kUnchargedTrailSeconds = 0.2f;

  void activateCaptureBubble(bool isActive) { show(captureBubble, isActive); }
  void activateTrail(bool isActive);
  void incrementElectricChargeEffects();
  void reset();
  int electricChargeCount() const { return electricChargeCount_; }

  // Shows or hides one effect and its drawn part.
  static void show(BallEffect& effect, bool shown);
  static void adjustEffectEmmisionRate(BallEffect& effect, float value);
  static void adjustElectricTrailSizeAndLength(BallEffect& effect, float lifetime, float size);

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
