#pragma once

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Ref.h"
#include "playfield/balls/CollisionDelegate.h"

namespace carom {

class ParticleSystem;

// An arrow the ball flies through: it bends the flight toward where it points, a set number of
// times per turn, then goes dim until the next turn.
class DirectionCollisionDelegate : public CollisionDelegate {
 public:
  static constexpr float kDimAlpha = 0.25f;
  static constexpr float kDimScale = 0.9f;
  static constexpr float kFadeSeconds = 0.15f;
  static constexpr float kPopScale = 1.25f;
  static constexpr float kPopSeconds = 0.1f;

  int hitsPerTurnBeforeDeactivate = 20;
  Ref<ParticleSystem> hitEffect;

  void handleTrigger(Collider2D* collider) override;
  int hitsLeftThisTurn() const { return hitsLeftThisTurn_; }
  bool deactivated() const { return deactivatedState_; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void resetHitsInTurn();
  void redirect(Physics2DBall* ball) const;
  void setDeactivatedState();
  void setActivatedState();
  void fade(float fromAlpha, float toAlpha, float fromScale, float toScale);
  void boingPop();

  int hitsLeftThisTurn_ = 0;
  bool deactivatedState_ = false;
  NotificationSubscription turnCompleted_;
};

}  // namespace carom
