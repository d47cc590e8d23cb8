/*
 * Passes time to the trigger rule, whose callbacks play the key of the matching direction.
 */
#include "ui/animation/SimpleAnimationParticleTrigger.h"

#include "platform/app/Application.h"
#include "ui/particles/ParticleController.h"

namespace carom {

void SimpleAnimationParticleTrigger::setDirection(bool forward) {
  // The rule is refilled on each direction change, so edited keys and trigger times count from the
  // next one.
  rule.forwardTrigger = forwardTrigger;
  rule.reverseTrigger = reverseTrigger;
  rule.triggerForward = !forwardTriggerParticleKey.empty();
  rule.triggerReverse = !reverseTriggerParticleKey.empty();
  rule.inclusive = true;
  rule.setDirection(forward);
}

void SimpleAnimationParticleTrigger::moveToTime(float time) {
  if (!Application::isPlaying()) return;
  rule.moveToTime(
      time, [this] { play(forwardTriggerParticleKey); }, [this] { play(reverseTriggerParticleKey); });
}

void SimpleAnimationParticleTrigger::play(const std::string& key) {
  // particleID holds one handle, so the old effect must stop before the new handle overwrites it.
  stopParticle();
  particleID = playKey(key);
}

void SimpleAnimationParticleTrigger::stopParticle() {
  if (!particleID) return;
  if (ParticleController* controller = ParticleController::existing()) controller->stopLoopingParticles(*particleID);
  // The handle is dropped even when no controller exists to stop the effect.
  particleID.reset();
}

void SimpleAnimationParticleTrigger::onDisable() {
  if (!applicationIsQuitting && ParticleController::existing() != nullptr) stopParticle();
}

}  // namespace carom
