/*
 * Shows and hides a ball's trails and particles through show(), which switches whichever particle
 * system or trail the effect's object carries. The adjusters store their numbers in the effect and
 * pass them on if its object exists. Electric charges are counted here, and the count drives the
 * emission rates, the electric trail's size and the start of the secondary effect until reset()
 * clears it.
 */
#include "playfield/balls/WumbleBallEffects.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

namespace carom {

void WumbleBallEffects::show(BallEffect& effect, bool shown) {
  effect.shown = shown;
  // Only showing builds the object, so reset() on a ball that has shown nothing creates nothing.
  if (shown && !effect.view && effect.makeView) effect.view = effect.makeView();
  GameObject* view = effect.view.get();
  if (view == nullptr) return;
  // The object is activated before its parts start and deactivated after they are stopped and
  // cleared, so old trail points do not return at the next show.
  if (shown) view->setActive(true);
  if (auto* particles = view->getComponent<ParticleSystem>()) {
    if (shown && !particles->isPlaying()) particles->play();
    if (!shown) particles->stop(true, true);
  }
  if (auto* trail = view->getComponent<TrailRenderer>()) {
    trail->emitting = shown;
    if (!shown) trail->clear();
  }
  if (!shown) view->setActive(false);
}

void WumbleBallEffects::adjustEffectEmmisionRate(BallEffect& effect, float value) {
  effect.emissionRate = value;
  ParticleSystem* particles = effect.view ? effect.view->getComponent<ParticleSystem>() : nullptr;
  if (particles) particles->emission.rateOverTime = value;
}

void WumbleBallEffects::adjustElectricTrailSizeAndLength(BallEffect& effect, float lifetime, float size) {
  effect.startLifetime = lifetime;
  effect.startSize = size;
  ParticleSystem* particles = effect.view ? effect.view->getComponent<ParticleSystem>() : nullptr;
  if (particles == nullptr) return;
  particles->main.startLifetime = lifetime;
  particles->main.startSize = size;
}

void WumbleBallEffects::activateTrail(bool isActive) {
  show(speedTrail, isActive);
  // The trail time is set only when showing with no charges; once charged, the ball keeps the time
  // it has.
  if (!isActive || electricChargeCount_ != 0) return;
  speedTrail.startLifetime = kUnchargedTrailSeconds;
  TrailRenderer* trail = speedTrail.view ? speedTrail.view->getComponent<TrailRenderer>() : nullptr;
  if (trail) trail->time = kUnchargedTrailSeconds;
}

void WumbleBallEffects::incrementElectricChargeEffects() {
  // Showing comes before the rate is set, because it builds the object whose particle system
  // receives the rate.
  if (!powerUpParticleEffect.shown) show(powerUpParticleEffect, true);
  ++electricChargeCount_;
  const auto rate = static_cast<float>(baseEmissionCount + electricChargeCount_);
  adjustEffectEmmisionRate(powerUpParticleEffect, rate);
  // Trail growth stops at 8 charges while the emission rate keeps rising. With the default bases,
  // 2 charges give a lifetime of 0.15 and a size of 0.5; 8 or more give 0.3 and 1.1.
  const auto growth = static_cast<float>(std::min(electricChargeCount_, kChargeGrowthLimit));
  adjustElectricTrailSizeAndLength(electricTrail, baseElectricTrailLength + growth * 0.025f,
                                   baseElectricTrailSize + growth * 0.1f);
  // With the default threshold of 3, the fourth charge starts the secondary effect, at a rate of
  // 10 + 4 = 14.
  if (electricChargeCount_ > electricChargeCountForSecondaryEffect) {
    if (!secondayPowerUpParticleEffect.shown) show(secondayPowerUpParticleEffect, true);
    adjustEffectEmmisionRate(secondayPowerUpParticleEffect, rate);
  }
}

void WumbleBallEffects::reset() {
  show(speedTrail, false);
  show(captureBubble, false);
  electricChargeCount_ = 0;
  adjustEffectEmmisionRate(powerUpParticleEffect, 0.0f);
  adjustEffectEmmisionRate(secondayPowerUpParticleEffect, 0.0f);
  for (BallEffect* effect : {&speedParticlesEffects, &heroParticlesEffects, &powerUpParticleEffect,
                             &secondayPowerUpParticleEffect, &randomizerParticleEffect})
    show(*effect, false);
}

}  // namespace carom
