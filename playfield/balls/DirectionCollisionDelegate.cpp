#include "playfield/balls/DirectionCollisionDelegate.h"

#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "playfield/balls/Physics2DBall.h"

namespace carom {

void DirectionCollisionDelegate::onEnable() {
  resetHitsInTurn();
  NotificationServer::instance().addObserver(gameObject(), "turnDidComplete",
                                             NotificationServer::SimpleAction([this] { resetHitsInTurn(); }));
}

void DirectionCollisionDelegate::onDisable() {
  NotificationServer::instance().removeObserver(gameObject(), "turnDidComplete");
}

void DirectionCollisionDelegate::resetHitsInTurn() {
  hitsLeftThisTurn_ = hitsPerTurnBeforeDeactivate;
  deactivatedState_ = false;
}

void DirectionCollisionDelegate::handleTrigger(Collider2D* collider) {
  Physics2DBall* ball = triggerBall(collider);
  if (ball == nullptr) return;
  if (hitsLeftThisTurn_ <= 0) {
    deactivatedState_ = true;
    return;
  }
  redirect(ball);
  callBack(ball, takeDamageFromBalls, takeDamageFromBombs);
  if (--hitsLeftThisTurn_ <= 0) deactivatedState_ = true;
}

void DirectionCollisionDelegate::redirect(Physics2DBall* ball) const {
  // Exact angles only: an arrow at any other turn counts the hit but leaves the flight alone.
  const float angle = transform()->rotation();
  if (angle == 0.0f)
    ball->boostVelocityInDirection({0.0f, 1.0f});
  else if (angle == 90.0f)
    ball->boostVelocityInDirection({-1.0f, 0.0f});
  else if (angle == 180.0f)
    ball->boostVelocityInDirection({0.0f, -1.0f});
  else if (angle == 270.0f)
    ball->boostVelocityInDirection({1.0f, 0.0f});
}

}  // namespace carom
