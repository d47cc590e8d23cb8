/*
 * Hands a key and the source transform to the existing particle controller; without either one
 * nothing plays and the result is nullopt.
 */
#include "ui/animation/SimpleAnimationPoolableParticles.h"

#include "ui/particles/ParticleController.h"

namespace carom {

std::optional<std::string> SimpleAnimationPoolableParticles::playKey(const std::string& key) {
  ParticleController* controller = ParticleController::existing();
  Transform* at = source.get();
  if (controller == nullptr || at == nullptr) return std::nullopt;
  return controller->playParticleEventAtSource(key, *at);
}

}  // namespace carom
