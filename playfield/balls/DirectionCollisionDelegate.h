#pragma once

#include "playfield/balls/CollisionDelegate.h"

namespace carom {

// An arrow the ball flies through: it bends the flight toward where it points, a set number of
// times per turn, then goes dim until the next turn.
class DirectionCollisionDelegate : public CollisionDelegate {
 public:
  int hitsPerTurnBeforeDeactivate = 20;

  void handleTrigger(Collider2D* collider) override;
  int hitsLeftThisTurn() const { return hitsLeftThisTurn_; }
  bool deactivated() const { return deactivatedState_; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void resetHitsInTurn();
  void redirect(Physics2DBall* ball) const;

  int hitsLeftThisTurn_ = 0;
  bool deactivatedState_ = false;
};

}  // namespace carom
