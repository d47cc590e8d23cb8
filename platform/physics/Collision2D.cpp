/*
 * Looks up the bodies and objects behind a contact: the plain names lead to the other collider,
 * otherRigidbody() to the receiving one, and a missing collider gives null.
 */
#include "platform/physics/Collision2D.h"

#include "platform/physics/Collider2D.h"

namespace carom {

Rigidbody2D* Collision2D::rigidbody() const { return other_ ? other_->attachedRigidbody() : nullptr; }

Rigidbody2D* Collision2D::otherRigidbody() const { return self_ ? self_->attachedRigidbody() : nullptr; }

GameObject* Collision2D::gameObject() const { return other_ ? other_->gameObject() : nullptr; }

Transform* Collision2D::transform() const { return other_ ? other_->transform() : nullptr; }

}  // namespace carom
