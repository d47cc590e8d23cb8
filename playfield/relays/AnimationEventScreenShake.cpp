/*
 * Turns three animation messages into one notification, pairing the duration each message carries
 * with a fixed strength before doShake posts it.
 */
#include "playfield/relays/AnimationEventScreenShake.h"

#include <any>

#include "engine/notifications/NotificationServer.h"

namespace carom {

void AnimationEventScreenShake::awake() {
  addMessageHandler("triggerWeakShakeFromAnimation", &AnimationEventScreenShake::triggerWeakShakeFromAnimation);
  addMessageHandler("triggerMediumShakeFromAnimation", &AnimationEventScreenShake::triggerMediumShakeFromAnimation);
  addMessageHandler("triggerHeavyShakeFromAnimation", &AnimationEventScreenShake::triggerHeavyShakeFromAnimation);
}

void AnimationEventScreenShake::doShake(ShakeParams shakeParams) {
  // The payload is a ShakeParams by value, so observers must any_cast to exactly that type.
  NotificationServer::instance().postNotification("ShakeShake", std::any(shakeParams));
}

}  // namespace carom
