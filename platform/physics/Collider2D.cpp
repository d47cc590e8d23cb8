/*
 * Keeps a collider's fixtures in step with its component's state and settings. Enabling asks the
 * running PhysicsSystem to build them and disabling or destroying to release them, while shape
 * changes go through rebuild(). Without a system these calls do nothing.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/b2_fixture.h>

#include "platform/log/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"

namespace carom {

Rigidbody2D* Collider2D::attachedRigidbody() const { return rigidbody_.get(); }

void Collider2D::awake() {
  if (PhysicsSystem::current() == nullptr) {
    Log::warning("[" + typeName() + "] No physics system is running; the collider stays out of any world",
                 gameObject());
  }
}

void Collider2D::onEnable() {
  if (PhysicsSystem* system = PhysicsSystem::current()) system->ensureBuilt(*this);
}

void Collider2D::onDisable() {
  if (PhysicsSystem* system = PhysicsSystem::current()) system->release(*this);
}

void Collider2D::onDestroy() { onDisable(); }

void Collider2D::rebuild() {
  // A disabled collider only stores its new settings; they are read when it is next built.
  if (!isActiveAndEnabled()) return;
  if (PhysicsSystem* system = PhysicsSystem::current()) system->build(*this);
}

void Collider2D::setTrigger(bool trigger) {
  if (trigger == trigger_) return;
  trigger_ = trigger;
  rebuild();  // its contacts end as what they began as, then start again as the new kind
}

void Collider2D::setOffset(Vector2 offset) {
  offset_ = offset;
  rebuild();
}

void Collider2D::setSharedMaterial(PhysicsMaterial2D material) {
  material_ = material;
  // Changed in place rather than rebuilt, so contacts do not end and begin again.
  for (b2Fixture* fixture : fixtures_) {
    fixture->SetFriction(material.friction);
    fixture->SetRestitution(material.bounciness);
  }
}

// False while there are no fixtures. Box2D edges have no inside, so they never contain a point.
bool Collider2D::overlapPoint(Vector2 point) const {
  for (b2Fixture* fixture : fixtures_) {
    if (fixture->TestPoint(b2Vec2(point.x, point.y))) return true;
  }
  return false;
}

}  // namespace carom
