#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

class b2Fixture;

namespace carom {

class Collider2D;
class PhysicsLayers;
class PhysicsWorld;
class Rigidbody2D;
struct ContactReport;
struct PhysicsHit;

// The scene's physics: one world, stepped at each fixed step of the game. Before a step (and
// before each query) it brings the world up to date with the scene; after the step it moves
// dynamic objects and then calls the contact hooks of the components involved. One at a time;
// main thread only.
class PhysicsSystem : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The live system, or none (components then stay out of any world, with one log line).
  static PhysicsSystem* current();
  PhysicsWorld& world() { return *world_; }
  PhysicsLayers& layers();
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
  struct ContactRelay;

  void report(const ContactReport& report);
  void syncBodies();
  void syncColliders();
  void writeBack();

  // Held apart so the game sees no Box2D type through this header.
  std::unique_ptr<PhysicsWorld> world_;
  std::vector<Ref<Rigidbody2D>> bodies_;
  std::vector<Ref<Collider2D>> colliders_;  // those with fixtures
  std::vector<b2Fixture*> fixtureScratch_;
  std::vector<PhysicsHit> hitScratch_;
  long steps_ = 0;
};

}  // namespace carom
