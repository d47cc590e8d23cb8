#pragma once

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/PhysicsHit.h"

class b2World;
class b2Fixture;
class b2Shape;
struct b2AABB;
struct b2Transform;

namespace carom {

// Overlap and cast queries over a Box2D world. Results honour a layer mask, skip disabled
// fixtures, and come in a stable order (overlaps by creation order, casts by distance then
// creation order); a full result span keeps the first of that order. Returns the count written.
class PhysicsQueries {
 public:
  explicit PhysicsQueries(b2World& world) : world_(world) {}

  // A box with one zero side is a line, answered by ray casts; with both zero it is a point.
  int overlapBox(b2Vec2 center, b2Vec2 size, float angleRadians, std::uint32_t layerMask,
                 std::span<b2Fixture*> results);
  int overlapCircle(b2Vec2 center, float radius, std::uint32_t layerMask, std::span<b2Fixture*> results);
  int overlapPoint(b2Vec2 point, std::uint32_t layerMask, std::span<b2Fixture*> results);
  int raycast(b2Vec2 origin, b2Vec2 direction, float distance, std::uint32_t layerMask, std::span<PhysicsHit> results);
  // Sweeps a circle. It reports where a moving body of that radius first touches each fixture
  // in the solver (which lets circles sink three linear slops into a polygon's skin). A cast
  // that starts touching a fixture it moves away from does not report it; one that starts
  // touching a fixture it moves into reports distance 0.
  int circleCast(b2Vec2 origin, float radius, b2Vec2 direction, float distance, std::uint32_t layerMask,
                 std::span<PhysicsHit> results);

 private:
  void gather(const b2AABB& box, std::uint32_t layerMask);
  int keepOverlapping(const b2Shape& probe, const b2Transform& probeTransform, std::span<b2Fixture*> results);
  int overlapSegment(b2Vec2 from, b2Vec2 to, std::uint32_t layerMask, std::span<b2Fixture*> results);
  int writeSorted(std::span<b2Fixture*> results);
  int writeSortedHits(std::span<PhysicsHit> results);

  b2World& world_;
  std::vector<b2Fixture*> candidates_;
  std::vector<b2Fixture*> found_;
  std::vector<PhysicsHit> hits_;
};

}  // namespace carom
