/*
 * Turns one press into a notification for observers followed by a direct call to the launcher,
 * which is skipped if there is none.
 */
#include "screens/hud/PlayerMagnetButton.h"

#include "engine/notifications/NotificationServer.h"
#include "playfield/balls/BallLauncher.h"
#include "screens/hud/HudDirector.h"

namespace carom {

void PlayerMagnetButton::pullBackBalls() {
  NotificationServer::instance().postNotification("PullBackWumbleButtonWasPressed");
  if (BallLauncher* launcher = HudDirector::launcher()) launcher->pullBackAllBalls();
}

}  // namespace carom
