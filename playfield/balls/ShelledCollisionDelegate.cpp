#include "playfield/balls/ShelledCollisionDelegate.h"

#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "playfield/balls/BallSounds.h"

namespace carom {

namespace {
constexpr const char* kShellNotifications[] = {"turnDidComplete", "rowsRetreatingComplete",
                                               "ShufflePowerupAnimationComplete"};
}

bool ShelledCollisionDelegate::isCovered() const { return !rowInPlayfield || rowInPlayfield() % 2 == 0; }

bool ShelledCollisionDelegate::handleCollision(const Collision2D* contact) {
  Physics2DBall* ball = contactBall(contact);
  if (ball == nullptr) return false;
  if (!hasCallback()) return true;
  if (isCovered()) {
    BallSounds::play("EVENT_Block_Hit_shelled");
    callBack(ball, false, true);
  } else {
    BallSounds::play("EVENT_Block_Hit_shelled_open");
    callBack(ball, takeDamageFromBalls, takeDamageFromBombs);
  }
  return true;
}

void ShelledCollisionDelegate::onEnable() {
  for (const char* name : kShellNotifications)
    NotificationServer::instance().addObserver(gameObject(), name,
                                               NotificationServer::SimpleAction([this] { updateCoveredState(); }));
  previousIsCovered_ = true;
}

void ShelledCollisionDelegate::onDisable() {
  for (const char* name : kShellNotifications) NotificationServer::instance().removeObserver(gameObject(), name);
}

void ShelledCollisionDelegate::updateCoveredState() { previousIsCovered_ = isCovered(); }

}  // namespace carom
