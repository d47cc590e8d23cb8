#include "playfield/balls/RandomizerCollisionDelegate.h"

#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "playfield/balls/BallSounds.h"
#include "playfield/balls/Physics2DBall.h"

namespace carom {

void RandomizerCollisionDelegate::handleTrigger(Collider2D* collider) {
  Physics2DBall* ball = triggerBall(collider);
  if (ball == nullptr) return;
  gameObject()->sendMessageUpwards("randomizeBall", static_cast<BlockBall*>(ball),
                                   SendMessageOptions::DontRequireReceiver);
  if (randomizerHitEffect) randomizerHitEffect->play(true);
  callBack(nullptr, takeDamageFromBalls, takeDamageFromBombs);
  NotificationServer::instance().postNotification("randomizerBlockWasHit");
  BallSounds::play("EVENT_Block_Hit_randomizer");
}

}  // namespace carom
