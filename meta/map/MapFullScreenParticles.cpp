/*
 * Starts the keyed effect in the image on each enable.
 */
#include "meta/map/MapFullScreenParticles.h"

#include "platform/canvas/RawImage.h"
#include "platform/core/GameObject.h"
#include "ui/particles/ParticleController.h"

namespace carom {

void MapFullScreenParticles::onEnable() {
  RawImage* image = particleRenderer.get();
  if (image == nullptr) return;
  const ParticleController::Handle played = ParticleController::playEventInUI(mapEffectParticleKey, image);
  // A start that fails stores an empty id, so one from an earlier enable does not linger.
  particleID = played.value_or(std::string());
  if (played) image->gameObject()->setActive(true);
}

}  // namespace carom
