/*
 * Runs a second trigger rule after the inherited one: the base call comes first, then disableRule
 * decides whether to put the effect away. setDirection must run before each play, since it copies
 * the public disable settings into the rule and re-arms it.
 */
#include "ui/animation/SimpleAnimationUIParticles.h"

#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "ui/particles/ParticleController.h"

namespace carom {

void SimpleAnimationUIParticles::setDirection(bool forward) {
  SimpleAnimationParticleTrigger::setDirection(forward);
  disableRule.forwardTrigger = forwardDisableTrigger;
  disableRule.reverseTrigger = reverseDisableTrigger;
  disableRule.triggerForward = !loopingParticle;
  disableRule.triggerReverse = !loopingParticle;
  // Inclusive, so a play that ends exactly on the trigger, say time 1 with forwardTrigger 1, still
  // puts the effect away.
  disableRule.inclusive = true;
  disableRule.setDirection(forward);
}

void SimpleAnimationUIParticles::moveToTime(float time) {
  if (!Application::isPlaying() || !renderImage) return;
  SimpleAnimationParticleTrigger::moveToTime(time);
  disableRule.moveToTime(time, [this] { putAway(); }, [this] { putAway(); });
}

std::optional<std::string> SimpleAnimationUIParticles::playKey(const std::string& key) {
  RawImage* image = renderImage.get();
  std::optional<std::string> handle = ParticleController::playEventInUI(key, image);
  if (handle && image) image->gameObject()->setActive(true);
  return handle;
}

void SimpleAnimationUIParticles::putAway() {
  stopParticle();
  if (RawImage* image = renderImage.get()) {
    image->texture = nullptr;
    image->gameObject()->setActive(false);
  }
}

void SimpleAnimationUIParticles::onDisable() {
  // Skipped when the application quits or no controller exists, since putAway stops the effect as
  // well as hiding the image.
  if (!applicationIsQuitting && ParticleController::existing() != nullptr) putAway();
}

}  // namespace carom
