/*
 * Moves the camera's object around a remembered rest position for a limited time. A notification
 * starts a routine that draws a new offset each frame into shakePosition, and fixedUpdate adds it
 * to basePosition while doShake is set. Stopping or finishing puts the object back at
 * basePosition.
 */
#include "playfield/camera/CameraShake.h"

#include <algorithm>

#include "engine/notifications/NotificationServer.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/device/Preferences.h"
#include "playfield/director/ShakeParams.h"

namespace carom {

bool CameraShake::isShakeOn() { return Preferences::device().getInt(kShakePreference, 1) == 1; }

void CameraShake::toggleShake() { Preferences::device().setInt(kShakePreference, isShakeOn() ? 0 : 1); }

void CameraShake::onEnable() {
  basePosition = transform()->position();
  // Subscriptions are made once per enabled period; onDisable empties the list, so the next enable
  // subscribes afresh.
  if (!observers_.empty()) return;
  auto& bus = NotificationServer::instance();
  observers_.push_back(bus.subscribe(gameObject(), "ShakeShake", [this](const std::any& payload) {
    if (const auto* params = NotificationServer::payloadAs<ShakeParams>(payload, "[CameraShake]")) shake(*params);
  }));
  observers_.push_back(
      bus.subscribe(gameObject(), "StopShake", NotificationServer::SimpleAction([this] { stopShake(); })));
}

void CameraShake::onDisable() { observers_.clear(); }

void CameraShake::shake(const ShakeParams& params) {
  // The old shake must end before the position is read, or its leftover offset would become part
  // of the new rest position. Since this comes before the preference check, a request also ends a
  // running shake when shaking is off.
  stopShake();
  basePosition = transform()->position();
  if (!isShakeOn()) return;
  shakeWeighting = params.strength;
  startRoutine(shakeRoutine(params.duration));
}

void CameraShake::stopShake() {
  stopAllRoutines();
  shakePosition = {};
  transform()->setPosition(basePosition);
  doShake = false;
}

Routine CameraShake::shakeRoutine(float duration) {
  float elapsed = 0.0f;
  shakePosition = {};
  doShake = true;
  while (elapsed < duration) {
    elapsed += Time::deltaTime();
    // For a 2 second shake this stays 0 up to 1.5 seconds, is 0.5 at 1.75 and reaches 1 at 2,
    // where the offset is zero.
    const float fade = std::clamp(elapsed * 4.0f / duration - 3.0f, 0.0f, 1.0f);
    std::uniform_real_distribution<float> offset(-1.0f, 1.0f);
    const float x = offset(offsets_);
    const float y = offset(offsets_);
    shakePosition = {(1.0f - fade) * kMagnitude * x, (1.0f - fade) * kMagnitude * y, 0.0f};
    co_await nextFrame();
  }
  // Cleared before the position is restored, so later fixed steps leave the object at rest.
  doShake = false;
  transform()->setPosition(basePosition);
  shakePosition = {};
}

void CameraShake::fixedUpdate() {
  if (doShake) transform()->setPosition(basePosition + shakePosition * shakeWeighting);
}

}  // namespace carom
