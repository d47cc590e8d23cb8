/*
 * Hands each time to the trigger rule, which starts the particle system through play in either
 * direction.
 */
#include "ui/animation/SimpleAnimationParticles.h"

#include "engine/logging/KDebug.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"

namespace carom {

// Builds the starting value of rule; it is static, so it needs nothing from the object still being
// constructed.
SimpleAnimationTriggerRule SimpleAnimationParticles::armedBothWays() {
  SimpleAnimationTriggerRule armed;
  armed.triggerForward = true;
  armed.triggerReverse = true;
  armed.inclusive = true;
  return armed;
}

void SimpleAnimationParticles::awake() {
  if (theParticleSystem) return;
  // An object at the root has no parent, so the message then shows an empty parent name.
  const Transform* parent = transform()->parent();
  KDebug::LogError("[SimpleAnimationParticles] theParticleSystem variable is null on object named '" + name() +
                       "', which is a child of the object named '" + (parent ? parent->gameObject()->name() : "") + "'",
                   gameObject());
}

void SimpleAnimationParticles::onDisable() {
  ParticleSystem* system = theParticleSystem.get();
  // A system that does not loop is left to run out by itself.
  if (!applicationIsQuitting && system != nullptr && system->main.loop) system->stop(true);
}

void SimpleAnimationParticles::play() {
  if (ParticleSystem* system = theParticleSystem.get()) system->play(true);
}

void SimpleAnimationParticles::moveToTime(float time) {
  // Without a system, or outside play, the rule is not told the time at all.
  if (!Application::isPlaying() || !theParticleSystem) return;
  rule.moveToTime(time, [this] { play(); }, [this] { play(); });
}

}  // namespace carom
