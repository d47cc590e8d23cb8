/*
 * Passes physics contacts on a collider part up to the block controller among its parents, unless
 * contacts are being ignored.
 */
#include "playfield/blocks/BlockContactRelay.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "playfield/blocks/BlockBall.h"
#include "playfield/blocks/BlockController.h"

namespace carom {

void BlockContactRelay::onCollisionEnter2D(const Collision2D& collision) {
  BlockController* target = block();
  if (ignoreCollisions || target == nullptr) return;
  GameObject* other = collision.gameObject();
  // Something other than a ball still reaches the block, as a null ball.
  BlockBall* ball = other ? other->getComponent<BlockBall>() : nullptr;
  target->childCollision(ball, takeDamageFromBalls, takeDamageFromBombs);
}

void BlockContactRelay::onTriggerEnter2D(Collider2D& other) {
  BlockController* target = block();
  if (ignoreCollisions || target == nullptr) return;
  BlockBall* ball = other.gameObject()->getComponent<BlockBall>();
  if (ball == nullptr) return;
  // The contact is reported without its ball first, which breaks crates and gems; the ball then
  // follows for the kinds that act on it.
  target->childCollision(nullptr, takeDamageFromBalls, takeDamageFromBombs);
  target->triggerTouchedBall(*ball);
}

BlockController* BlockContactRelay::block() const { return gameObject()->getComponentInParent<BlockController>(); }

}  // namespace carom
