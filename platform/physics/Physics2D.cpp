/*
 * Offers the running physics system's queries and settings as static calls in the engine's own
 * types. A query first syncs the system, then fills one of its scratch buffers with fixtures or
 * hits, and finally turns those into colliders in the caller's span. The single-result forms run
 * the span forms with room for one. When no system is running, queries find nothing and setters do
 * nothing.
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <numbers>

#include "platform/physics/PhysicsHit.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace carom {

namespace {

constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

b2Vec2 toB2(Vector2 v) { return {v.x, v.y}; }
Vector2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

// Both query helpers start here, so sync() has run before the world is read. Null when no system
// is running.
PhysicsSystem* synced() {
  PhysicsSystem* system = PhysicsSystem::current();
  if (system != nullptr) system->sync();
  return system;
}

// The query writes fixtures to the system's scratch buffer and returns how many, which must not
// exceed the buffer's size. collidersOf() then fills results from that part. The buffer is shared
// between calls, so its contents last only until the next overlap query.
template <class Query>
int overlap(std::span<Collider2D*> results, Query query) {
  PhysicsSystem* system = synced();
  if (system == nullptr) return 0;
  auto& scratch = system->fixtureScratch();
  const int found = query(system->world().queries(), std::span(scratch));
  return system->collidersOf(std::span(scratch).first(static_cast<std::size_t>(found)), results);
}

// Like overlap(), but keeps each hit's geometry and reports a collider once, however many of its
// fixtures were hit. The first hit in the query's order wins: two hits on one collider and then
// one on another give two results.
template <class Query>
int cast(std::span<RaycastHit2D> results, Query query) {
  PhysicsSystem* system = synced();
  if (system == nullptr) return 0;
  auto& scratch = system->hitScratch();
  const int found = query(system->world().queries(), std::span(scratch));
  std::size_t count = 0;
  // Skipped hits take no room in results, so the loop may read more hits than it writes.
  for (int i = 0; i < found && count < results.size(); ++i) {
    const PhysicsHit& hit = scratch[static_cast<std::size_t>(i)];
    const FixtureTag* tag = PhysicsWorld::tagOf(hit.fixture);
    Collider2D* collider = tag != nullptr ? tag->collider : nullptr;
    // Fixtures made directly have no component to report.
    if (collider == nullptr) continue;
    // Only the entries written so far are searched; the rest still hold whatever the caller left
    // there.
    const auto written = results.first(count);
    if (std::any_of(written.begin(), written.end(), [&](const RaycastHit2D& h) { return h.collider == collider; }))
      continue;
    results[count++] = {collider,           fromB2(hit.point), fromB2(hit.centroid),
                        fromB2(hit.normal), hit.distance,      hit.fraction};
  }
  return static_cast<int>(count);
}

}  // namespace

int Physics2D::overlapBox(Vector2 point, Vector2 size, float angle, std::span<Collider2D*> results,
                          std::uint32_t layerMask) {
  return overlap(results, [&](PhysicsQueries& q, std::span<b2Fixture*> out) {
    // The public angle is in degrees and the query's in radians: 90 becomes about 1.571.
    return q.overlapBox(toB2(point), toB2(size), angle * kRadians, layerMask, out);
  });
}

Collider2D* Physics2D::overlapBox(Vector2 point, Vector2 size, float angle, std::uint32_t layerMask) {
  // The one-element array selects the span overload, which stops after one collider.
  Collider2D* first[1] = {nullptr};
  return overlapBox(point, size, angle, first, layerMask) > 0 ? first[0] : nullptr;
}

int Physics2D::overlapCircle(Vector2 point, float radius, std::span<Collider2D*> results, std::uint32_t layerMask) {
  return overlap(results, [&](PhysicsQueries& q, std::span<b2Fixture*> out) {
    return q.overlapCircle(toB2(point), radius, layerMask, out);
  });
}

int Physics2D::overlapPoint(Vector2 point, std::span<Collider2D*> results, std::uint32_t layerMask) {
  return overlap(results, [&](PhysicsQueries& q, std::span<b2Fixture*> out) {
    return q.overlapPoint(toB2(point), layerMask, out);
  });
}

RaycastHit2D Physics2D::raycast(Vector2 origin, Vector2 direction, float distance, std::uint32_t layerMask) {
  // A miss leaves this entry as constructed, so the count need not be checked before returning it.
  RaycastHit2D first[1];
  raycast(origin, direction, first, distance, layerMask);
  return first[0];
}

int Physics2D::raycast(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results, float distance,
                       std::uint32_t layerMask) {
  return cast(results, [&](PhysicsQueries& q, std::span<PhysicsHit> out) {
    return q.raycast(toB2(origin), toB2(direction), distance, layerMask, out);
  });
}

RaycastHit2D Physics2D::circleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   std::uint32_t layerMask) {
  RaycastHit2D first[1];
  circleCast(origin, radius, direction, first, distance, layerMask);
  return first[0];
}

int Physics2D::circleCast(Vector2 origin, float radius, Vector2 direction, std::span<RaycastHit2D> results,
                          float distance, std::uint32_t layerMask) {
  return cast(results, [&](PhysicsQueries& q, std::span<PhysicsHit> out) {
    return q.circleCast(toB2(origin), radius, toB2(direction), distance, layerMask, out);
  });
}

Vector2 Physics2D::gravity() {
  // Gravity does not depend on where objects are, so this reads the world without a sync.
  PhysicsSystem* system = PhysicsSystem::current();
  return system ? fromB2(system->world().gravity()) : Vector2{};
}

void Physics2D::setGravity(Vector2 gravity) {
  if (PhysicsSystem* system = PhysicsSystem::current()) system->world().setGravity(toB2(gravity));
}

void Physics2D::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
  PhysicsSystem* system = PhysicsSystem::current();
  if (system == nullptr) return;
  system->world().layers().setCollides(layerA, layerB, !ignore);
  // Box2D does not ask the filter again about existing contacts by itself; without this, pairs
  // already in contact would go on under the old matrix.
  system->world().refilterAll();
}

bool Physics2D::getIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsSystem* system = PhysicsSystem::current();
  // With no system running, no pair counts as ignored.
  return system != nullptr && !system->world().layers().collides(layerA, layerB);
}

int LayerMask::nameToLayer(std::string_view name) {
  PhysicsSystem* system = PhysicsSystem::current();
  // -1 stands for no layer when there is no system to ask.
  return system ? system->world().layers().nameToLayer(name) : -1;
}

std::string LayerMask::layerToName(int layer) {
  PhysicsSystem* system = PhysicsSystem::current();
  return system ? std::string(system->world().layers().layerToName(layer)) : std::string();
}

std::uint32_t LayerMask::getMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  // Names are looked up at the time of the call, so a mask made before a system runs is built from
  // -1 for each name. An empty list gives 0.
  for (std::string_view name : names) mask |= PhysicsLayers::bit(nameToLayer(name));
  return mask;
}

}  // namespace carom
