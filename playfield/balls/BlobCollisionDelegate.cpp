/*
 * Decides whether a touching ball is held, announces a capture up the hierarchy, then reports the
 * hit to the block whether or not it was held.
 */
#include "playfield/balls/BlobCollisionDelegate.h"

#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "playfield/balls/Physics2DBall.h"

namespace carom {

void BlobCollisionDelegate::onEnable() {
  turnCompleted_ = NotificationServer::instance().subscribe(
      gameObject(), "turnDidComplete", NotificationServer::SimpleAction([this] { ballCollisionsThisTurn_ = 0; }));
}

void BlobCollisionDelegate::onDisable() { turnCompleted_.reset(); }

bool BlobCollisionDelegate::handleCollision(const Collision2D* contact) {
  Physics2DBall* ball = contactBall(contact);
  if (ball == nullptr) return false;
  bool capture = true;
  if (blockType == BlockType::ooze || blockType == BlockType::blobGreen) {
    capture = false;
    // Odd touches capture: the first ball is held, the second bounces, the third is held. A super
    // ball does not advance the count.
    if (ball->ballType() != BallType::super) capture = (++ballCollisionsThisTurn_ % 2) == 1;
  }
  if (capture) gameObject()->sendMessageUpwards("capturedAnBall", static_cast<BlockBall*>(ball));
  callBack(ball, takeDamageFromBalls, takeDamageFromBombs);
  return true;
}

}  // namespace carom
