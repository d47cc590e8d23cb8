/*
 * Default turn handling: aim input goes off at the start and returns at the end, after the
 * listeners have been notified.
 */
#include "playfield/balls/TurnDirector.h"

#include "engine/notifications/NotificationServer.h"
#include "playfield/aim/DragInput.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/balls/Physics2DBall.h"

namespace carom {

void TurnDirector::turnDidBegin(int) { DragInput::tryEnableDragInput(false); }

void TurnDirector::turnDidComplete(int, bool) {
  NotificationServer::instance().postNotification("turnDidComplete");
  DragInput::tryEnableDragInput(true);
}

void TurnDirector::returnRogueBall(Physics2DBall* ball) {
  if (ball == nullptr) return;
  // A ball without a launcher has no pool to return to and is left alone.
  if (BallLauncher* launcher = ball->launcher()) launcher->returnBallToPool(ball);
}

}  // namespace carom
