#pragma once

#include "platform/core/Vector.h"

namespace carom {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
  Vector2 point;
  Vector2 normal;  // out of the other collider, towards this one
};

// A solid contact as one of its two colliders sees it. Built for the call it is passed to;
// do not keep it.
class Collision2D {
 public:
  Collision2D(Collider2D* self, Collider2D* other, Vector2 relativeVelocity, const ContactPoint2D* contact)
      : self_(self),
        other_(other),
        relativeVelocity_(relativeVelocity),
        contact_(contact ? *contact : ContactPoint2D{}),
        contactCount_(contact ? 1 : 0) {}

  // The other collider; none in an exit when it was destroyed.
  Collider2D* collider() const { return other_; }
  // The collider receiving the call.
  Collider2D* otherCollider() const { return self_; }
  Rigidbody2D* rigidbody() const;
  Rigidbody2D* otherRigidbody() const;
  GameObject* gameObject() const;
  Transform* transform() const;
  // The other body's velocity relative to this one's, at the contact.
  Vector2 relativeVelocity() const { return relativeVelocity_; }
  // One point while touching (the middle of the manifold), none in an exit.
  int contactCount() const { return contactCount_; }
  ContactPoint2D getContact(int index) const { return index < contactCount_ ? contact_ : ContactPoint2D{}; }

 private:
  Collider2D* self_;
  Collider2D* other_;
  Vector2 relativeVelocity_;
  ContactPoint2D contact_;
  int contactCount_;
};

}  // namespace carom
