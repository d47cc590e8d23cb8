/*
 * Keeps a component's settings and its Box2D body in agreement. Most setters store the value first
 * and touch the body only if there is one; applySettings() later brings type, gravity scale,
 * rotation freeze and enabled state to the body in one go. Velocity has a stored copy that stands
 * in while the body is missing or disabled. Angular velocity has none, so setting it without a
 * body does nothing.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>

#include <numbers>

#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsSystem.h"

namespace carom {

namespace {
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

b2BodyType box2dType(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
  }
  return b2_staticBody;
}
}  // namespace

Rigidbody2D::Rigidbody2D(RigidbodyType2D type) : type_(type) {}

void Rigidbody2D::awake() {
  if (PhysicsSystem::current() == nullptr) {
    Log::warning("[Rigidbody2D] No physics system is running; the body stays out of any world", gameObject());
  }
}

void Rigidbody2D::onEnable() {
  if (PhysicsSystem* system = PhysicsSystem::current()) system->attach(*this);
  // Must follow attach, which may be what provides the body. On a second enable it also switches
  // the body back on and restores its velocity.
  applySettings();
}

void Rigidbody2D::onDisable() {
  if (body_ != nullptr) {
    // Saved before the body is disabled, because velocity() reads the body only while it is
    // enabled. An unsimulated body had its velocity saved by setSimulated().
    if (simulated_) storedVelocity_ = velocity();
    body_->SetEnabled(false);
  }
}

void Rigidbody2D::onDestroy() {
  if (PhysicsSystem* system = PhysicsSystem::current(); system != nullptr && body_ != nullptr) system->detach(*this);
}

void Rigidbody2D::applySettings() {
  if (body_ == nullptr) return;
  body_->SetType(box2dType(type_));
  body_->SetGravityScale(gravityScale_);
  body_->SetFixedRotation(freezeRotation_);
  const bool wasEnabled = body_->IsEnabled();
  const bool enable = simulated_ && isActiveAndEnabled();
  body_->SetEnabled(enable);
  // Restored only when the body goes from off to on. Doing it each time would let a mere change of
  // type throw a moving body back to an old stored velocity.
  if (enable && !wasEnabled) setVelocity(storedVelocity_);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
  type_ = type;
  applySettings();
}

Vector2 Rigidbody2D::velocity() const {
  if (body_ == nullptr || !body_->IsEnabled()) return storedVelocity_;
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vector2 velocity) {
  storedVelocity_ = velocity;
  if (body_ != nullptr) body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() / kRadiansPerDegree : 0.0f; }

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  if (body_ != nullptr) body_->SetAngularVelocity(degreesPerSecond * kRadiansPerDegree);
}

void Rigidbody2D::setGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_ != nullptr) body_->SetGravityScale(scale);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (body_ != nullptr) body_->SetFixedRotation(freeze);
}

void Rigidbody2D::setSimulated(bool simulated) {
  if (simulated == simulated_) return;
  // Has to come before applySettings() disables the body, after which velocity() would return the
  // old stored value.
  if (!simulated) storedVelocity_ = velocity();
  simulated_ = simulated;
  applySettings();
}

Vector2 Rigidbody2D::position() const {
  if (body_ == nullptr) return transform()->position().xy();
  const b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() / kRadiansPerDegree : transform()->rotation(); }

void Rigidbody2D::setPosition(Vector2 position) {
  Transform* t = transform();
  t->setPosition({position.x, position.y, t->position().z});
  // Marks this pose as already given to the body, so the teleport is not taken for a move of the
  // transform.
  syncedPosition_ = t->position().xy();
  if (body_ != nullptr) body_->SetTransform(b2Vec2(position.x, position.y), body_->GetAngle());
}

void Rigidbody2D::setRotation(float degrees) {
  transform()->setRotation(degrees);
  syncedRotation_ = transform()->rotation();
  if (body_ != nullptr) body_->SetTransform(body_->GetPosition(), degrees * kRadiansPerDegree);
}

void Rigidbody2D::movePosition(Vector2 position) {
  if (type_ != RigidbodyType2D::Kinematic) {
    setPosition(position);
    return;
  }
  Transform* t = transform();
  // Only the transform moves here; syncedPosition_ keeps the old pose, and that difference is what
  // shows a move is wanted. Until the body itself moves, position() still returns the old place.
  t->setPosition({position.x, position.y, t->position().z});
}

}  // namespace carom
