/*
 * Aims by pulling away from where the press began: the pull from that point to the current one,
 * both in world units, gives the angle, which the base control then applies. A pull shorter than
 * minDragDistance is refused and clears the arrow, and letting go there launches nothing. The
 * origin marker is shown from the press until the release or a reset.
 */
#include "playfield/aim/ReverseDragControl.h"

#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "playfield/aim/AimAngles.h"
#include "playfield/aim/AimView.h"
#include "playfield/balls/BallLauncher.h"

namespace carom {

void ReverseDragControl::reset() {
  ForwardDragControl::reset();
  showOrigin(false);
}

void ReverseDragControl::showOrigin(bool shown) {
  originShown_ = shown;
  if (ReverseDragOriginIndicator) {
    ReverseDragOriginIndicator->setPosition(downPosition_);
    ReverseDragOriginIndicator->gameObject()->setActive(shown);
  }
}

void ReverseDragControl::beginDragAtPosition(Vector2 screenPosition, float) {
  // Both points start equal, so a press let go without a move has a pull of 0.
  downPosition_ = dragPosition_ = AimView::screenToWorldPoint({screenPosition.x, screenPosition.y, 0.0f});
  angleFromZeroCurrent_ = 0.0f;
  showOrigin(true);
  NotificationServer::instance().postNotification("PlayerDragDidBegin");
}

bool ReverseDragControl::dragAtPosition(Vector2 screenPosition) {
  dragPosition_ = AimView::screenToWorldPoint({screenPosition.x, screenPosition.y, 0.0f});
  if (Vector3::distance(dragPosition_, downPosition_) < minDragDistance) {
    findLauncher();
    if (ballLauncher) {
      ballLauncher->director().cancelAimAnimation();
      ballLauncher->clearArrow();
    }
    return false;
  }
  const Vector3 pull = dragPosition_ - downPosition_;
  return setDragAngle(angleBetweenVector2({0.0f, 1.0f}, {pull.x, pull.y}) + 90.0f, false);
}

bool ReverseDragControl::setDragAngle(float dragAngle, bool immediate) {
  findLauncher();
  if (ballLauncher == nullptr) return true;
  return ForwardDragControl::setDragAngle(dragAngle, immediate);
}

void ReverseDragControl::dragDidEnd(bool launchBalls) {
  const bool longEnough = Vector3::distance(dragPosition_, downPosition_) >= minDragDistance;
  // The caller's grace time can revive a drag that was refused as too short; the length test still
  // stops that throw.
  ForwardDragControl::dragDidEnd(launchBalls && longEnough);
  showOrigin(false);
}

}  // namespace carom
