#pragma once

#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/physics/ContactSink.h"
#include "platform/physics/PhysicsHit.h"
#include "platform/physics/PhysicsWorld.h"

namespace carom {

class Collider2D;
class Rigidbody2D;

// The scene's physics: one world, stepped at each fixed step of the game. Before a step (and
// before each query) it brings the world up to date with the scene; after the step it moves
// dynamic objects and then calls the contact hooks of the components involved. One at a time;
// main thread only.
class PhysicsSystem : public EngineSystem, private ContactSink {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The live system, or none (components then stay out of any world, with one log line).
  static PhysicsSystem* current();
  PhysicsWorld& world() { return world_; }
  long stepCount() const { return steps_; }

  void fixedStep(float deltaTime) override;
  // Moved transforms, layer changes and new colliders reach the world.
  void sync();

  // Called by the components.
  void attach(Rigidbody2D& rigidbody);
  void detach(Rigidbody2D& rigidbody);
  // Builds the collider's fixtures afresh.
  void build(Collider2D& collider);
  // Builds them unless they already sit on the body the collider belongs to.
  void ensureBuilt(Collider2D& collider);
  void release(Collider2D& collider);

  // Query results as colliders: fixtures of one collider count once, in the world's order.
  int collidersOf(std::span<b2Fixture* const> fixtures, std::span<Collider2D*> results) const;
  std::vector<b2Fixture*>& fixtureScratch() { return fixtureScratch_; }
  std::vector<PhysicsHit>& hitScratch() { return hitScratch_; }

 private:
  void report(const ContactReport& report) override;
  void syncBodies();
  void syncColliders();
  void writeBack();
  static b2Transform placementOnBody(const Collider2D& collider, const Rigidbody2D& rigidbody);

  PhysicsWorld world_;
  std::vector<Ref<Rigidbody2D>> bodies_;
  std::vector<Ref<Collider2D>> colliders_;  // those with fixtures
  std::vector<b2Fixture*> fixtureScratch_;
  std::vector<PhysicsHit> hitScratch_;
  long steps_ = 0;
};

}  // namespace carom
