/*
 * Turns an object each frame in one of two ways. With uniformRotation it copies the shared
 * spinner's angle; otherwise it adds a step from its own currentSpeed, which row moves scale.
 * Pausing the game or this spinner stops both.
 */
#include "playfield/blocks/BlockSpinner.h"

#include <any>

#include "engine/notifications/NotificationServer.h"
#include "foundation/spinners/GlobalSimpleSpinner.h"
#include "foundation/state/GameStateController.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "ui/movers/SpinSetup.h"

namespace carom {

void BlockSpinner::start() { SpinSetup::firstFrame(transform(), axis, speed, randomAxis, randomSpeed, randomStart); }

void BlockSpinner::onEnable() {
  isSpinning = true;
  // Every enable starts again from speed, dropping the row adjustments made before.
  currentSpeed = speed;
  if (gameplayPaused_.active()) return;
  gameplayPaused_ = NotificationServer::instance().subscribe(
      gameObject(), "GameplayShouldPause", NotificationServer::Action([this](const std::any& payload) {
        if (const bool* paused = NotificationServer::payloadAs<bool>(payload, "[BlockSpinner]")) pauseSpinning(*paused);
      }));
}

void BlockSpinner::onDisable() { gameplayPaused_.reset(); }

void BlockSpinner::AdjustSpeed(bool increase) { currentSpeed *= increase ? speedIncrease : 2.0f - speedIncrease; }

// Stores the x it has just compared, so call it once per frame. An unchanged x counts as -1, not
// as standing still.
float BlockSpinner::direction() {
  if (!directionBased) return 1.0f;
  const float x = transform()->position().x;
  const float sign = x > lastPosX ? 1.0f : -1.0f;
  lastPosX = x;
  return sign;
}

void BlockSpinner::update() {
  if (GameStateController::gameIsPaused || !isSpinning) return;
  if (uniformRotation) {
    SpinSetup::setWorldAngle(transform(), axis, GlobalSimpleSpinner::GetCurrentRotation());
  } else {
    // At -10 degrees per second, a 0.02 second frame with game speed 1 and direction 1 turns it by
    // -0.2 degrees.
    SpinSetup::turn(transform(), axis, currentSpeed * Time::deltaTime() * GameStateController::gameSpeed * direction(),
                    spaceSelf);
  }
}

}  // namespace carom
