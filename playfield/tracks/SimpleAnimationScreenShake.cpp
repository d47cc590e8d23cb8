/*
 * Hands the time to the trigger rule with shake as both callbacks; shake rereads shakeParamValues,
 * so a changed value counts from the next shake.
 */
#include "playfield/tracks/SimpleAnimationScreenShake.h"

#include <any>

#include "engine/notifications/NotificationServer.h"

namespace carom {

void SimpleAnimationScreenShake::moveToTime(float time) {
  rule.moveToTime(time, [this] { shake(); }, [this] { shake(); });
}

void SimpleAnimationScreenShake::shake() {
  shakeParams = ShakeParams{shakeParamValues.x, shakeParamValues.y};
  NotificationServer::instance().postNotification("ShakeShake", std::any(shakeParams));
}

}  // namespace carom
