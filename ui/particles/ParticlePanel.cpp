/*
 * Keeps at most one looping effect per panel: its handle is stored in particleID, and
 * stopRunning() gives it up before a new event plays or when the panel is disabled.
 */
#include "ui/particles/ParticlePanel.h"

#include "platform/canvas/RawImage.h"
#include "platform/core/GameObject.h"
#include "ui/particles/ParticleController.h"

namespace carom {

void ParticlePanel::awake() { addMessageHandler("playEvent", &ParticlePanel::playEvent); }

void ParticlePanel::stopRunning() {
  if (!particleID) return;
  if (ParticleController* controller = ParticleController::existing()) controller->stopLoopingParticles(*particleID);
  // Cleared even when no controller exists, since the handle is of no use without one.
  particleID.reset();
}

void ParticlePanel::playEvent(const std::string& key) {
  stopRunning();
  particleID = ParticleController::playEventInUI(key, renderImage.get());
  RawImage* image = renderImage.get();
  if (particleID && image) image->gameObject()->setActive(true);
}

void ParticlePanel::onDisable() {
  stopRunning();
  if (RawImage* image = renderImage.get()) {
    image->texture = nullptr;
    image->gameObject()->setActive(false);
  }
}

}  // namespace carom
