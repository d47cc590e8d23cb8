/*
 * Sends collision and trigger entries up the hierarchy as pointers of the exact types the
 * behaviour's handlers cast to; having no receiver is allowed.
 */
#include "playfield/balls/CollisionDelegateDelegate.h"

#include "platform/core/GameObject.h"

namespace carom {

void CollisionDelegateDelegate::onCollisionEnter2D(const Collision2D& collision) {
  gameObject()->sendMessageUpwards("handleCollision", &collision, SendMessageOptions::DontRequireReceiver);
}

void CollisionDelegateDelegate::onTriggerEnter2D(Collider2D& other) {
  gameObject()->sendMessageUpwards("handleTrigger", &other, SendMessageOptions::DontRequireReceiver);
}

}  // namespace carom
