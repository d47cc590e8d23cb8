/*
 * Turns each wall contact into sounds: one chosen by the ball's type, an extra one if it has
 * accelerated, and a general one in every case.
 */
#include "playfield/balls/WallCollider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collision2D.h"
#include "playfield/balls/BallSounds.h"
#include "playfield/balls/Physics2DBall.h"

namespace carom {

void WallCollider::onCollisionEnter2D(const Collision2D& collision) {
  GameObject* other = collision.gameObject();
  Physics2DBall* ball = other ? other->getComponent<Physics2DBall>() : nullptr;
  if (ball) {
    BallSounds::play("EVENT_Ball_Hit_Wall_" + ball->ballTypeString());
    if (ball->hasAccelerated()) BallSounds::play("EVENT_Ball_Hit_Wall_Accelerated");
  } else {
    // A contact with no object, or with one that has no ball component, is treated as a standard
    // hit.
    BallSounds::play("EVENT_Ball_Hit_Wall_standard");
  }
  BallSounds::play("EVENT_Ball_Hit_Wall_All");
}

}  // namespace carom
