#include "playfield/balls/CollisionDelegate.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/balls/Physics2DBall.h"
#include "playfield/blocks/BlockController.h"

namespace carom {

void CollisionDelegate::resetBlock() {
  collisionEnterTime_ = -1.0;
  collisionStayCount_ = 0;
}

Physics2DBall* CollisionDelegate::contactBall(const Collision2D* contact) const {
  if (contact == nullptr || ignoreCollisions) return nullptr;
  GameObject* other = contact->gameObject();
  Physics2DBall* ball = other ? other->getComponent<Physics2DBall>() : nullptr;
  return ball && !ball->ballWasCaptured() ? ball : nullptr;
}

Physics2DBall* CollisionDelegate::triggerBall(Collider2D* collider) const {
  if (collider == nullptr || ignoreCollisions) return nullptr;
  Physics2DBall* ball = collider->gameObject()->getComponent<Physics2DBall>();
  return ball && !ball->ballWasCaptured() ? ball : nullptr;
}

BlockController* CollisionDelegate::block() const { return gameObject()->getComponentInParent<BlockController>(); }

SpriteRenderer* CollisionDelegate::sprite() {
  if (theSVG) return theSVG.get();
  SpriteRenderer* found = gameObject()->getComponent<SpriteRenderer>();
  const BlockController* owner = found ? nullptr : block();
  if (owner && owner->blockVisualsParent) found = owner->blockVisualsParent->gameObject()->getComponentInChildren<SpriteRenderer>();
  theSVG = found;
  return found;
}

void CollisionDelegate::callBack(Physics2DBall* ball, bool takeBallDamage, bool takeBombDamage) const {
  if (collisionCallback_) collisionCallback_(ball, takeBallDamage, takeBombDamage);
}

bool CollisionDelegate::handleCollision(const Collision2D* contact) {
  Physics2DBall* ball = contactBall(contact);
  if (ball == nullptr) return false;
  callBack(ball, takeDamageFromBalls, takeDamageFromBombs);
  return true;
}

void CollisionDelegate::handleTrigger(Collider2D* collider) {
  if (triggerBall(collider) == nullptr) return;
  callBack(nullptr, takeDamageFromBalls, takeDamageFromBombs);
}

void CollisionDelegate::onCollisionEnter2D(const Collision2D& collision) {
  if (handleCollision(&collision)) collisionEnterTime_ = Time::time();
}

void CollisionDelegate::onCollisionStay2D(const Collision2D& collision) {
  if (collisionEnterTime_ < 0.0) return;
  const double elapsed = Time::time() - collisionEnterTime_;
  if (elapsed < collisionStayCount_ * kStayRepeatSeconds || !handleCollision(&collision)) return;
  ++collisionStayCount_;
  if (collisionStayCount_ < kStayRepeatsBeforeReturn) return;
  Physics2DBall* ball = collision.gameObject() ? collision.gameObject()->getComponent<Physics2DBall>() : nullptr;
  if (ball && ball->launcher()) ball->launcher()->director().returnRogueBall(ball);
}

void CollisionDelegate::onCollisionExit2D(const Collision2D&) {
  if (collisionEnterTime_ < 0.0) return;
  collisionEnterTime_ = -1.0;
  collisionStayCount_ = 0;
}

void CollisionDelegate::onTriggerEnter2D(Collider2D& other) { handleTrigger(&other); }

}  // namespace carom
