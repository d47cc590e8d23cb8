/*
 * Handles a ball entering the block's trigger: it raises the ball's powerup, which damageAmount()
 * adds to the upgrade level, then informs the parent objects, the block's callback and the
 * listeners.
 */
#include "playfield/balls/PowerupCollisionDelegate.h"

#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "playfield/balls/BallSounds.h"
#include "playfield/balls/Physics2DBall.h"

namespace carom {

void PowerupCollisionDelegate::handleTrigger(Collider2D* collider) {
  Physics2DBall* ball = triggerBall(collider);
  if (ball == nullptr) return;
  NotificationServer& notifications = NotificationServer::instance();
  // The test sees the value before the increment: going from 0 to 1 posts the notification, going
  // from 1 to 2 does not.
  if (ball->powerup++ == 0) notifications.postNotification("wumbleBallPoweredUp");
  gameObject()->sendMessageUpwards("ballDidPowerup", static_cast<BlockBall*>(ball),
                                   SendMessageOptions::DontRequireReceiver);
  if (powerUpHitEffect) powerUpHitEffect->play(true);
  callBack(nullptr, takeDamageFromBalls, takeDamageFromBombs);
  notifications.postNotification("powerupBlockWasHit");
  BallSounds::play("EVENT_Block_Hit_plusOnePowerup");
}

}  // namespace carom
