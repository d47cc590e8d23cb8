#pragma once

#include "engine/notifications/NotificationSubscription.h"
#include "playfield/balls/CollisionDelegate.h"

namespace carom {

// The capturing kinds: an ooze or green blob holds every other ball that touches it in a turn,
// never a super ball. Any other kind carrying this behaviour holds every ball.
class BlobCollisionDelegate : public CollisionDelegate {
 public:
  bool handleCollision(const Collision2D* contact) override;
  int ballCollisionsThisTurn() const { return ballCollisionsThisTurn_; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  int ballCollisionsThisTurn_ = 0;
  NotificationSubscription turnCompleted_;
};

}  // namespace carom
