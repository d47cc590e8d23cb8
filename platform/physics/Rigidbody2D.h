#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

class b2Body;

namespace carom {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// A Box2D body following its object's transform. Dynamic bodies move the transform after each
// step; moving the transform of a kinematic body gives it the velocity that takes it there in
// the next step; moving any other body's transform teleports it. Colliders on this object and
// its children belong to it.
class Rigidbody2D : public Component {
 public:
  explicit Rigidbody2D(RigidbodyType2D type = RigidbodyType2D::Dynamic);

  RigidbodyType2D bodyType() const { return type_; }
  void setBodyType(RigidbodyType2D type);
  Vector2 velocity() const;
  void setVelocity(Vector2 velocity);
  float angularVelocity() const;  // degrees per second
  void setAngularVelocity(float degreesPerSecond);
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool freeze);

  // Off takes the body out of the world (its contacts end) and keeps its velocity for when
  // it comes back.
  bool simulated() const { return simulated_; }
  void setSimulated(bool simulated);

  Vector2 position() const;
  float rotation() const;  // degrees
  // Teleports body and transform at once; contacts see no motion. Safe in contact handlers.
  void setPosition(Vector2 position);
  void setRotation(float degrees);
  // Kinematic: reach this position by the end of the next step, pushing what is on the way.
  void movePosition(Vector2 position);

  b2Body* body() const { return body_; }

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class PhysicsSystem;
  void applySettings();

  RigidbodyType2D type_;
  b2Body* body_ = nullptr;
  Vector2 storedVelocity_;
  float gravityScale_ = 1.0f;
  bool freezeRotation_ = false;
  bool simulated_ = true;
  Vector2 syncedPosition_;  // the pose last given to or taken from the body
  float syncedRotation_ = 0.0f;
};

}  // namespace carom
