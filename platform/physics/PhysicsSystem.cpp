/*
 * Ties scene components to bodies and fixtures in the physics world. attach(), build(), release()
 * and detach() create and remove them; each fixed step then pushes scene changes down with sync(),
 * steps, copies dynamic bodies back to their transforms with writeBack(), and turns contact
 * reports into component callbacks. The synced positions and rotations record the last pose on
 * which both sides agreed, which is how a move made by the scene is told from one made by the
 * simulation. Bodies and colliders are held through references that can go empty, so lists are
 * pruned as they are used.
 */
#include "platform/physics/PhysicsSystem.h"

#include <box2d/b2_shape.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/ContactSink.h"
#include "platform/physics/PhysicsHit.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapePlacement.h"

namespace carom {

namespace {

PhysicsSystem* running = nullptr;
constexpr std::size_t kQueryRoom = 512;
// Used for a shift in position and for the sine of a turn, where 1e-4 is about 0.006 degrees.
constexpr float kPlacementSlack = 1e-4f;

constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

b2Vec2 toB2(Vector2 v) { return {v.x, v.y}; }
Vector2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

// Calls hook on every live, enabled component of the object, over a snapshot: handlers may
// add, remove or destroy components. The snapshot's storage is kept for the next contact; a
// call made from inside a hook takes fresh storage.
template <class Hook>
void callComponents(GameObject* object, const Ref<Collider2D>& self, Hook hook) {
  if (object == nullptr) return;
  static std::vector<Ref<Component>> spare;
  std::vector<Ref<Component>> components = std::exchange(spare, {});
  components.clear();
  for (std::size_t i = 0; i < object->componentCount(); ++i) components.emplace_back(object->componentAt(i));
  for (const Ref<Component>& component : components) {
    if (!self) break;
    // Checked at the moment of the call, since an earlier hook may have destroyed or disabled this
    // one.
    if (Component* live = component.get(); live != nullptr && live->isActiveAndEnabled()) hook(*live);
  }
  spare = std::move(components);
}

// Takes the world offset between the two and turns it back by the body's angle: with the body at
// (2, 0) turned 90 degrees and the collider at (2, 3), the offset (0, 3) becomes (3, 0) in body
// space.
b2Transform placementOnBody(const Collider2D& collider, const Rigidbody2D& rigidbody) {
  const Transform* transform = collider.transform();
  const Transform* bodyTransform = rigidbody.transform();
  const b2Rot bodyTurn(bodyTransform->rotation() * kRadians);
  const b2Vec2 fromBody = toB2(transform->position().xy() - bodyTransform->position().xy());
  return b2Transform(b2MulT(bodyTurn, fromBody), b2Rot((transform->rotation() - bodyTransform->rotation()) * kRadians));
}

}  // namespace

struct PhysicsSystem::ContactRelay final : ContactSink {
  explicit ContactRelay(PhysicsSystem& system) : system(system) {}
  void report(const ContactReport& report) override { system.report(report); }
  PhysicsSystem& system;
};

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<PhysicsWorld>(b2Vec2(0.0f, -9.81f))) {
  fixtureScratch_.resize(kQueryRoom);
  hitScratch_.resize(kQueryRoom);
  if (running != nullptr) Log::warning("[PhysicsSystem] A second physics system replaces the first");
  running = this;
}

PhysicsSystem::~PhysicsSystem() {
  // The world goes with its bodies; components that outlive it must not touch them.
  for (const auto& body : bodies_) {
    if (Rigidbody2D* live = body.get()) live->body_ = nullptr;
  }
  for (const auto& collider : colliders_) {
    if (Collider2D* live = collider.get()) {
      live->fixtures_.clear();
      live->ownBody_ = nullptr;
    }
  }
  // An older system destroyed after being replaced must leave its successor current.
  if (running == this) running = nullptr;
}

PhysicsSystem* PhysicsSystem::current() { return running; }

PhysicsLayers& PhysicsSystem::layers() { return world_->layers(); }

// Can be called again for the same rigidbody: it is listed once and keeps its body, and
// ensureBuilt() leaves colliders already in place alone.
void PhysicsSystem::attach(Rigidbody2D& rigidbody) {
  if (std::find(bodies_.begin(), bodies_.end(), &rigidbody) == bodies_.end()) bodies_.emplace_back(&rigidbody);
  if (rigidbody.body_ == nullptr) {
    b2BodyDef def;
    const Transform* transform = rigidbody.transform();
    def.position = toB2(transform->position().xy());
    def.angle = transform->rotation() * kRadians;
    def.allowSleep = false;  // sleeping bodies would stop reporting stays
    rigidbody.body_ = world_->createBody(def);
    rigidbody.syncedPosition_ = transform->position().xy();
    rigidbody.syncedRotation_ = transform->rotation();
    rigidbody.applySettings();
  }
  // Colliders already on the object or below it move onto the body.
  for (Collider2D* collider : rigidbody.gameObject()->getComponentsInChildren<Collider2D>()) {
    if (collider->isActiveAndEnabled()) ensureBuilt(*collider);
  }
}

void PhysicsSystem::detach(Rigidbody2D& rigidbody) {
  // Collected first because release() erases from colliders_, which would break a loop over it.
  std::vector<Collider2D*> orphans;
  for (const auto& collider : colliders_) {
    Collider2D* live = collider.get();
    if (live != nullptr && live->rigidbody_.get() == &rigidbody) orphans.push_back(live);
  }
  for (Collider2D* collider : orphans) release(*collider);
  // Box2D destroys a body's fixtures with it, so the colliders had to give up theirs before this.
  if (rigidbody.body_ != nullptr) world_->destroyBody(rigidbody.body_);
  rigidbody.body_ = nullptr;
  std::erase_if(bodies_, [&](const Ref<Rigidbody2D>& body) { return body.get() == &rigidbody || !body; });
  // body_ has to be null by now, or build() could put the colliders back on the rigidbody being
  // detached.
  for (Collider2D* collider : orphans) {
    if (collider->isActiveAndEnabled()) build(*collider);  // static from now on
  }
}

// Undoes build(), and finds nothing to destroy on a collider that was never built. It edits
// colliders_, so it must not run inside a loop over that list.
void PhysicsSystem::release(Collider2D& collider) {
  for (b2Fixture* fixture : collider.fixtures_) world_->destroyFixture(fixture);
  collider.fixtures_.clear();
  if (collider.ownBody_ != nullptr) world_->destroyBody(collider.ownBody_);
  collider.ownBody_ = nullptr;
  collider.rigidbody_ = nullptr;
  std::erase_if(colliders_, [&](const Ref<Collider2D>& c) { return c.get() == &collider || !c; });
}

void PhysicsSystem::ensureBuilt(Collider2D& collider) {
  Rigidbody2D* owner = collider.gameObject()->getComponentInParent<Rigidbody2D>();
  if (owner != nullptr && owner->body_ == nullptr) owner = nullptr;
  // Two null owners compare equal, so for a collider without a rigidbody only its own body shows
  // that it has been placed.
  const bool placed = collider.rigidbody_.get() == owner && (owner != nullptr || collider.ownBody_ != nullptr);
  if (!placed || collider.fixtures_.empty()) build(collider);
}

void PhysicsSystem::build(Collider2D& collider) {
  release(collider);
  const Transform* transform = collider.transform();
  Rigidbody2D* rigidbody = collider.gameObject()->getComponentInParent<Rigidbody2D>();
  // A rigidbody without a body, or on its way out, is treated as absent and the collider gets its
  // own.
  if (rigidbody != nullptr && (rigidbody->body_ == nullptr || rigidbody->isDestroying())) rigidbody = nullptr;

  ShapePlacement placement;
  const Vector3 scale = transform->lossyScale();
  placement.scale = b2Vec2(scale.x, scale.y);
  b2Body* body = nullptr;
  if (rigidbody != nullptr) {
    body = rigidbody->body_;
    placement.toBody = placementOnBody(collider, *rigidbody);
  } else {
    // A default b2BodyDef is static, so a collider without a rigidbody becomes fixed scenery that
    // only syncColliders() moves.
    b2BodyDef def;
    def.position = toB2(transform->position().xy());
    def.angle = transform->rotation() * kRadians;
    body = collider.ownBody_ = world_->createBody(def);
    collider.syncedPosition_ = transform->position().xy();
    collider.syncedRotation_ = transform->rotation();
    placement.toBody.SetIdentity();
  }
  collider.rigidbody_ = rigidbody;
  collider.placed_ = {fromB2(placement.toBody.p), placement.toBody.q.s, placement.toBody.q.c};

  // These can go when build() returns, because Box2D clones a shape into the fixture it creates.
  std::vector<std::unique_ptr<b2Shape>> shapes;
  collider.makeShapes(placement, shapes);
  for (const auto& shape : shapes) {
    b2FixtureDef def;
    def.shape = shape.get();
    def.density = 1.0f;
    def.friction = collider.sharedMaterial().friction;
    def.restitution = collider.sharedMaterial().bounciness;
    def.isSensor = collider.isTrigger();
    collider.fixtures_.push_back(world_->createFixture(body, def, collider.gameObject()->layer(), &collider));
  }
  colliders_.emplace_back(&collider);
}

void PhysicsSystem::syncBodies() {
  std::erase_if(bodies_, [](const Ref<Rigidbody2D>& body) { return !body; });
  for (const auto& ref : bodies_) {
    Rigidbody2D& rigidbody = *ref.get();
    b2Body* body = rigidbody.body_;
    // The synced pose is left alone here, so a move made while the body is disabled is applied
    // once it is enabled.
    if (body == nullptr || !body->IsEnabled()) continue;
    const Vector2 position = rigidbody.transform()->position().xy();
    const float rotation = rigidbody.transform()->rotation();
    if (position == rigidbody.syncedPosition_ && rotation == rigidbody.syncedRotation_) continue;
    if (rigidbody.type_ == RigidbodyType2D::Kinematic) {
      world_->moveKinematic(body, toB2(position), rotation * kRadians);
    } else {
      body->SetTransform(toB2(position), rotation * kRadians);
      body->SetAwake(true);
    }
    rigidbody.syncedPosition_ = position;
    rigidbody.syncedRotation_ = rotation;
  }
}

void PhysicsSystem::syncColliders() {
  std::erase_if(colliders_, [](const Ref<Collider2D>& collider) { return !collider; });
  // Rebuilt after the loop, since build() removes and re-adds entries of colliders_.
  std::vector<Collider2D*> moved;
  for (const auto& ref : colliders_) {
    Collider2D& collider = *ref.get();
    const int layer = collider.gameObject()->layer();
    for (b2Fixture* fixture : collider.fixtures_) world_->setLayer(fixture, layer);
    if (const Rigidbody2D* rigidbody = collider.rigidbody_.get()) {
      if (rigidbody->gameObject() == collider.gameObject()) continue;
      const b2Transform now = placementOnBody(collider, *rigidbody);
      const Collider2D::BodyPlacement& was = collider.placed_;
      // Rounding moves a child a hair whenever its body moves; only a real move counts.
      if ((now.p - toB2(was.offset)).Length() > kPlacementSlack ||
          std::abs(b2Cross(b2Vec2(was.cosine, was.sine), now.q.GetXAxis())) > kPlacementSlack) {
        moved.push_back(&collider);
      }
      continue;
    }
    if (collider.ownBody_ == nullptr) continue;
    const Vector2 position = collider.transform()->position().xy();
    const float rotation = collider.transform()->rotation();
    if (position == collider.syncedPosition_ && rotation == collider.syncedRotation_) continue;
    collider.ownBody_->SetTransform(toB2(position), rotation * kRadians);
    collider.syncedPosition_ = position;
    collider.syncedRotation_ = rotation;
  }
  for (Collider2D* collider : moved) build(*collider);
}

void PhysicsSystem::sync() {
  syncBodies();
  syncColliders();
}

void PhysicsSystem::writeBack() {
  for (const auto& ref : bodies_) {
    Rigidbody2D* rigidbody = ref.get();
    if (rigidbody == nullptr || rigidbody->body_ == nullptr || rigidbody->type_ != RigidbodyType2D::Dynamic) continue;
    if (!rigidbody->body_->IsEnabled()) continue;
    Transform* transform = rigidbody->transform();
    const b2Vec2 at = rigidbody->body_->GetPosition();
    // With rotation frozen the transform keeps its own degrees, sparing it rounding from a trip
    // through radians.
    const float degrees = rigidbody->freezeRotation_ ? transform->rotation() : rigidbody->body_->GetAngle() / kRadians;
    transform->setPositionAndRotation({at.x, at.y, transform->position().z}, degrees);
    // Read back from the transform, not from at, so that any rounding in the setter is not taken
    // for a scene move in the next syncBodies().
    rigidbody->syncedPosition_ = transform->position().xy();
    rigidbody->syncedRotation_ = transform->rotation();
  }
}

// Transforms are written back before dispatch, so handlers see where the objects are after the
// step, and moves they make are picked up by the next sync().
void PhysicsSystem::fixedStep(float deltaTime) {
  sync();
  world_->step(deltaTime);
  ++steps_;
  writeBack();
  ContactRelay relay(*this);
  world_->dispatch(relay);
}

void PhysicsSystem::report(const ContactReport& report) {
  const FixtureTag* selfTag = PhysicsWorld::tagOf(report.self);
  Collider2D* self = selfTag != nullptr ? selfTag->collider : nullptr;
  if (self == nullptr) return;
  const FixtureTag* otherTag = PhysicsWorld::tagOf(report.other);
  Collider2D* other = otherTag != nullptr ? otherTag->collider : nullptr;
  const Ref<Collider2D> selfRef(self);
  const Ref<Collider2D> otherRef(other);

  // Tells the collider's own object and, when its body sits on another one, that object too; a
  // null entry is skipped by callComponents().
  GameObject* objects[2] = {self->gameObject(), nullptr};
  if (Rigidbody2D* rigidbody = self->attachedRigidbody(); rigidbody && rigidbody->gameObject() != objects[0]) {
    objects[1] = rigidbody->gameObject();
  }
  if (report.trigger) {
    if (other == nullptr) return;
    for (GameObject* object : objects) {
      callComponents(object, selfRef, [&](Component& component) {
        // An earlier handler may have destroyed the other collider, and the rest then go
        // unnotified.
        if (!otherRef) return;
        switch (report.phase) {
          case ContactPhase::Begin:
            component.onTriggerEnter2D(*otherRef.get());
            break;
          case ContactPhase::Stay:
            component.onTriggerStay2D(*otherRef.get());
            break;
          case ContactPhase::End:
            component.onTriggerExit2D(*otherRef.get());
            break;
        }
      });
    }
    return;
  }
  const ContactPoint2D contact{fromB2(report.point), fromB2(report.normal)};
  const Collision2D collision(self, other, fromB2(report.relativeVelocity),
                              report.phase == ContactPhase::End ? nullptr : &contact);
  for (GameObject* object : objects) {
    callComponents(object, selfRef, [&](Component& component) {
      switch (report.phase) {
        case ContactPhase::Begin:
          component.onCollisionEnter2D(collision);
          break;
        case ContactPhase::Stay:
          component.onCollisionStay2D(collision);
          break;
        case ContactPhase::End:
          component.onCollisionExit2D(collision);
          break;
      }
    });
  }
}

// Turns fixtures into distinct colliders in the order given, so a collider made of several
// fixtures appears once: fixtures of A, A, B fill two places with A, B. Untagged fixtures and
// those without a collider take no room.
int PhysicsSystem::collidersOf(std::span<b2Fixture* const> fixtures, std::span<Collider2D*> results) const {
  std::size_t count = 0;
  for (b2Fixture* fixture : fixtures) {
    if (count == results.size()) break;
    const FixtureTag* tag = PhysicsWorld::tagOf(fixture);
    Collider2D* collider = tag != nullptr ? tag->collider : nullptr;
    if (collider == nullptr) continue;
    const auto written = results.first(count);
    if (std::find(written.begin(), written.end(), collider) != written.end()) continue;
    results[count++] = collider;
  }
  return static_cast<int>(count);
}

}  // namespace carom
