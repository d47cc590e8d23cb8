/*
 * Turns a screen position into an angle and offers it to the launcher, which may refuse it.
 * Positions and ready-made rotations meet in setDragAngle, which shows or clears the arrow by the
 * launcher's answer and returns that answer to the caller. The launcher is looked up on demand, so
 * the field may be left unset.
 */
#include "playfield/aim/ForwardDragControl.h"

#include "engine/config/EnvironmentController.h"
#include "engine/notifications/NotificationServer.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "playfield/aim/AimAngles.h"
#include "playfield/aim/AimView.h"
#include "playfield/balls/BallLauncher.h"

namespace carom {

void ForwardDragControl::findLauncher() {
  if (ballLauncher == nullptr) ballLauncher = findObjectOfType<BallLauncher>();
}

void ForwardDragControl::reset() {
  findLauncher();
  lowFrequencyDragValue = EnvironmentController::instance().floatForKey("low frequency drag value", 0.0f);
  if (ballLauncher) ballLauncher->reset();
}

void ForwardDragControl::beginDragAtPosition(Vector2 screenPosition, float rotation) {
  angleFromZeroCurrent_ = 0.0f;
  // A rotation of 0 stands for none given; the angle then comes from the position.
  if (rotation == 0.0f)
    setAngle(screenPosition, true);
  else
    setDragAngle(rotation, true);
  NotificationServer::instance().postNotification("PlayerDragDidBegin");
}

bool ForwardDragControl::dragAtPosition(Vector2 screenPosition) { return setAngle(screenPosition, false); }

bool ForwardDragControl::setAngle(Vector2 screenPosition, bool immediate) {
  findLauncher();
  // Without a launcher the last known position is used.
  if (ballLauncher) ballScreenPosition_ = AimView::worldToScreenPoint(ballLauncher->transform()->position());
  const Vector2 launcher{ballScreenPosition_.x, ballScreenPosition_.y};
  return setDragAngle(angleBetweenVector2({0.0f, -1.0f}, launcher - screenPosition) + 90.0f, immediate);
}

// Immediate skips the smoothing. No launcher counts as accepted, so a missing one does not end the
// drag.
bool ForwardDragControl::setDragAngle(float dragAngle, bool immediate) {
  const float smoothed = lerpAngle(angleFromZeroCurrent_, dragAngle, lowFrequencyDragValue);
  angleFromZeroCurrent_ = immediate ? dragAngle : smoothed;
  findLauncher();
  if (ballLauncher == nullptr) return true;
  if (ballLauncher->setArrowLaunchAngle(angleFromZeroCurrent_)) {
    ballLauncher->director().aimAnimation();
    ballLauncher->showArrow();
    return true;
  }
  ballLauncher->director().cancelAimAnimation();
  ballLauncher->clearArrow();
  return false;
}

void ForwardDragControl::dragDidEnd(bool launchBalls) {
  if (!launchBalls) return;
  findLauncher();
  if (ballLauncher == nullptr) return;
  ballLauncher->clearArrow();
  ballLauncher->startBallLaunch();
}

}  // namespace carom
