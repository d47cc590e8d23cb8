/*
 * Raises an overlay as painting blocks are destroyed. Notifications change the block count and the
 * target height, and update eases the object toward that target frame by frame. A reset skips the
 * easing: it hides the overlay and puts it straight at the start height.
 */
#include "playfield/painting/PlayfieldPaintingOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "playfield/director/services/PlayfieldSound.h"

namespace carom {

namespace {

// Critically damped smoothing toward the target, one axis.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // Keeps the division below finite when the easing time is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) and stays between 0 and 1 however long the frame was.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never past the target.
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    velocity = deltaTime > 0.0f ? (result - target) / deltaTime : 0.0f;
  }
  return result;
}

}  // namespace

void PlayfieldPaintingOverlay::onEnable() {
  resetOverlay();
  // The subscriptions are made once; onDisable clears them, so the next enable subscribes anew.
  if (!observers_.empty()) return;
  auto& bus = NotificationServer::instance();
  observers_.push_back(
      bus.subscribe(gameObject(), "PaintBlockDestroyed", NotificationServer::SimpleAction([this] { fillOverlay(); })));
  observers_.push_back(
      bus.subscribe(gameObject(), "LevelDidReset", NotificationServer::SimpleAction([this] { resetOverlay(); })));
}

void PlayfieldPaintingOverlay::onDisable() { observers_.clear(); }

void PlayfieldPaintingOverlay::updateOverlayTarget(float yPosition) {
  // Keeps the overlay's own x and z, so that only its height is eased.
  const Vector3 at = overlay ? overlay->transform()->localPosition() : Vector3{};
  overlayTarget = {at.x, yPosition, at.z};
}

void PlayfieldPaintingOverlay::resetOverlay() {
  paintBlockCount = 0.0f;
  updateOverlayTarget(yPositionStart);
  // Speed left from an earlier fill would otherwise carry into the next one.
  easeVelocity = {};
  GameObject* shown = overlay.get();
  if (shown == nullptr) return;
  shown->setActive(false);
  shown->transform()->setLocalPosition(overlayTarget);
}

void PlayfieldPaintingOverlay::fillOverlay() {
  GameObject* shown = overlay.get();
  if (shown != nullptr && !shown->activeSelf()) shown->setActive(true);
  paintBlockCount += 1.0f;
  // The fifth block gives 5 × 0.0625 = 0.3125 of the way from start to end; the sixteenth gives 1,
  // and the clamp holds later ones there.
  const float share = std::clamp(paintBlockCount * kFillPerBlock, 0.0f, 1.0f);
  PlayfieldSound::current().playSoundEvent("EVENT_Painting_Fill");
  updateOverlayTarget(yPositionStart + (yPostionEnd - yPositionStart) * share);
}

void PlayfieldPaintingOverlay::update() {
  GameObject* shown = overlay.get();
  if (shown == nullptr || !shown->activeInHierarchy()) return;
  Transform* moving = shown->transform();
  const Vector3 at = moving->localPosition();
  const float dt = Time::deltaTime();
  moving->setLocalPosition({smoothDamp(at.x, overlayTarget.x, easeVelocity.x, easingTime, dt),
                            smoothDamp(at.y, overlayTarget.y, easeVelocity.y, easingTime, dt),
                            smoothDamp(at.z, overlayTarget.z, easeVelocity.z, easingTime, dt)});
}

}  // namespace carom
