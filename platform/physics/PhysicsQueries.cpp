/*
 * Answers overlap and cast questions in two passes: a coarse box query fills candidates_ with
 * fixtures that pass the layer mask, then an exact test decides. Overlaps collect into found_ and
 * casts into hits_, and each list is sorted before it is cut to the caller's span. Ray casts skip
 * the coarse pass, since Box2D walks its own tree for them. The three vectors are scratch shared
 * by the calls on one object, so a query must finish before the next one starts on it.
 */
#include "platform/physics/PhysicsQueries.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/FixtureTag.h"
#include "platform/physics/PhysicsLayers.h"

namespace carom {

namespace {

// Casts longer than this are clipped: far beyond any playfield, and keeps the swept box finite.
constexpr float kLongestCast = 10000.0f;

// Dereferences without a check, so it is for fixtures that accepts() has let through, which proves
// the tag is there.
FixtureTag& tagOf(b2Fixture* fixture) { return *reinterpret_cast<FixtureTag*>(fixture->GetUserData().pointer); }

// A layer outside 0 to 31 has no bit, so its fixture is refused even under a mask of all ones.
bool accepts(b2Fixture* fixture, std::uint32_t layerMask) {
  const auto* tag = reinterpret_cast<const FixtureTag*>(fixture->GetUserData().pointer);
  return tag != nullptr && tag->enabled && (layerMask & PhysicsLayers::bit(tag->layer)) != 0;
}

bool byId(b2Fixture* a, b2Fixture* b) { return tagOf(a).id < tagOf(b).id; }

class Gatherer : public b2QueryCallback {
 public:
  Gatherer(std::vector<b2Fixture*>& out, std::uint32_t mask) : out_(out), mask_(mask) {}
  bool ReportFixture(b2Fixture* fixture) override {
    if (accepts(fixture, mask_)) out_.push_back(fixture);
    return true;
  }

 private:
  std::vector<b2Fixture*>& out_;
  std::uint32_t mask_;
};

class RayCollector : public b2RayCastCallback {
 public:
  RayCollector(std::vector<PhysicsHit>& out, std::uint32_t mask, float length)
      : out_(out), mask_(mask), length_(length) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    if (accepts(fixture, mask_)) {
      out_.push_back({fixture, point, point, normal, fraction * length_, fraction});
    }
    return 1.0f;  // keep going: every hit is wanted, not just the closest
  }

 private:
  std::vector<PhysicsHit>& out_;
  std::uint32_t mask_;
  float length_;
};

b2Vec2 unit(b2Vec2 v) {
  const float length = v.Length();
  return length > 0.0f ? b2Vec2(v.x / length, v.y / length) : b2Vec2(0.0f, 0.0f);
}

b2AABB bounds(b2Vec2 a, b2Vec2 b, float grow) {
  b2AABB box;
  box.lowerBound = b2Vec2(std::min(a.x, b.x) - grow, std::min(a.y, b.y) - grow);
  box.upperBound = b2Vec2(std::max(a.x, b.x) + grow, std::max(a.y, b.y) + grow);
  return box;
}

// Box2D's polygon and circle ray casts report nothing when the ray starts inside, hence three
// tests. Against a box from x = 3 to 6, the segment from 4 to 8 misses forwards and hits backwards
// at 6, while 4 to 5 misses both ways and needs the point test.
bool segmentTouches(b2Fixture* fixture, int32 child, b2Vec2 from, b2Vec2 to) {
  b2RayCastOutput output;
  const b2Transform& transform = fixture->GetBody()->GetTransform();
  const b2Shape* shape = fixture->GetShape();
  b2RayCastInput forward{from, to, 1.0f};
  b2RayCastInput backward{to, from, 1.0f};
  return shape->RayCast(&output, forward, transform, child) || shape->RayCast(&output, backward, transform, child) ||
         shape->TestPoint(transform, from);
}

}  // namespace

void PhysicsQueries::gather(const b2AABB& box, std::uint32_t layerMask) {
  candidates_.clear();
  Gatherer gatherer(candidates_, layerMask);
  // The broad phase stores boxes with a margin, so near misses come back too and callers must
  // still test the real shapes.
  world_.QueryAABB(&gatherer, box);
  // A chain reports once per segment; each fixture is tested once.
  std::sort(candidates_.begin(), candidates_.end(), byId);
  candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
}

// Sorts everything found before cutting, so a short span gets the lowest ids: 9, 2, 5 with room
// for two gives 2, 5.
int PhysicsQueries::writeSorted(std::span<b2Fixture*> results) {
  std::sort(found_.begin(), found_.end(), byId);
  const std::size_t count = std::min(found_.size(), results.size());
  std::copy_n(found_.begin(), count, results.begin());
  return static_cast<int>(count);
}

// Nearest first is what makes the first entry of a fixture the one to keep: A at 3, B at 4, A at 5
// comes out as A, B.
int PhysicsQueries::writeSortedHits(std::span<PhysicsHit> results) {
  std::sort(hits_.begin(), hits_.end(), [](const PhysicsHit& a, const PhysicsHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return tagOf(a.fixture).id < tagOf(b.fixture).id;
  });
  // A chain may be hit on several segments; its nearest hit stands for it.
  std::size_t count = 0;
  for (const PhysicsHit& hit : hits_) {
    if (count == results.size()) break;
    const auto written = results.first(count);
    if (std::any_of(written.begin(), written.end(), [&](const PhysicsHit& h) { return h.fixture == hit.fixture; }))
      continue;
    results[count++] = hit;
  }
  return static_cast<int>(count);
}

// Works on the candidates_ of the last gather(), which must have covered the probe. The first
// touching child settles a fixture, so it is listed once.
int PhysicsQueries::keepOverlapping(const b2Shape& probe, const b2Transform& probeTransform,
                                    std::span<b2Fixture*> results) {
  found_.clear();
  for (b2Fixture* fixture : candidates_) {
    const b2Transform& transform = fixture->GetBody()->GetTransform();
    for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
      if (b2TestOverlap(fixture->GetShape(), child, &probe, 0, transform, probeTransform)) {
        found_.push_back(fixture);
        break;
      }
    }
  }
  return writeSorted(results);
}

int PhysicsQueries::overlapSegment(b2Vec2 from, b2Vec2 to, std::uint32_t layerMask, std::span<b2Fixture*> results) {
  gather(bounds(from, to, 0.0f), layerMask);
  found_.clear();
  for (b2Fixture* fixture : candidates_) {
    for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
      if (segmentTouches(fixture, child, from, to)) {
        found_.push_back(fixture);
        break;
      }
    }
  }
  return writeSorted(results);
}

int PhysicsQueries::overlapBox(b2Vec2 center, b2Vec2 size, float angleRadians, std::uint32_t layerMask,
                               std::span<b2Fixture*> results) {
  const float halfWidth = std::abs(size.x) * 0.5f;
  const float halfHeight = std::abs(size.y) * 0.5f;
  if (halfWidth == 0.0f && halfHeight == 0.0f) return overlapPoint(center, layerMask, results);
  const b2Rot rotation(angleRadians);
  if (halfWidth == 0.0f || halfHeight == 0.0f) {
    // Size (0, 4) at no angle gives a half vector of (0, 2), so the segment runs from 2 below the
    // centre to 2 above.
    const b2Vec2 along = b2Mul(rotation, halfWidth == 0.0f ? b2Vec2(0.0f, halfHeight) : b2Vec2(halfWidth, 0.0f));
    return overlapSegment(center - along, center + along, layerMask, results);
  }
  b2PolygonShape box;
  box.SetAsBox(halfWidth, halfHeight);
  box.m_radius = 0.0f;  // the query box is exact; only the fixtures keep their skin
  const b2Transform transform(center, rotation);
  b2AABB area;
  box.ComputeAABB(&area, transform, 0);
  gather(area, layerMask);
  return keepOverlapping(box, transform, results);
}

int PhysicsQueries::overlapCircle(b2Vec2 center, float radius, std::uint32_t layerMask, std::span<b2Fixture*> results) {
  if (!(radius > 0.0f)) return overlapPoint(center, layerMask, results);
  b2CircleShape circle;
  circle.m_radius = radius;
  gather(bounds(center, center, radius), layerMask);
  return keepOverlapping(circle, b2Transform(center, b2Rot(0.0f)), results);
}

int PhysicsQueries::overlapPoint(b2Vec2 point, std::uint32_t layerMask, std::span<b2Fixture*> results) {
  gather(bounds(point, point, 0.0f), layerMask);
  found_.clear();
  for (b2Fixture* fixture : candidates_) {
    // Box2D's edges and chains have no inside, so a point never finds them.
    if (fixture->TestPoint(point)) found_.push_back(fixture);
  }
  return writeSorted(results);
}

int PhysicsQueries::raycast(b2Vec2 origin, b2Vec2 direction, float distance, std::uint32_t layerMask,
                            std::span<PhysicsHit> results) {
  const b2Vec2 heading = unit(direction);
  const float length = std::min(distance, kLongestCast);
  hits_.clear();
  // Box2D asserts on a ray of zero length, so both ways of getting one stop here; hits_ is already
  // empty.
  if (!(length > 0.0f) || heading.LengthSquared() == 0.0f) return 0;
  RayCollector collector(hits_, layerMask, length);
  world_.RayCast(&collector, origin, origin + length * heading);
  return writeSortedHits(results);
}

int PhysicsQueries::circleCast(b2Vec2 origin, float radius, b2Vec2 direction, float distance, std::uint32_t layerMask,
                               std::span<PhysicsHit> results) {
  const b2Vec2 heading = unit(direction);
  const float length = std::min(distance, kLongestCast);
  hits_.clear();
  // Length 0 passes, unlike in raycast(): a circle already touching something ahead of it still
  // gives a hit.
  if (!(length >= 0.0f) || heading.LengthSquared() == 0.0f || !(radius > 0.0f)) return 0;

  // b2ShapeCast stops one polygon radius inside the summed radii; this radius makes it stop
  // where Box2D's time of impact stops a moving circle (three linear slops into the skin).
  b2CircleShape probe;
  // With Box2D's default slop of 0.005 and polygon radius of 0.01, a radius of 0.5 becomes 0.5 +
  // 0.01 - 0.015 = 0.495. The lower bound keeps tiny circles from reaching zero or below.
  probe.m_radius = std::max(radius + b2_polygonRadius - 3.0f * b2_linearSlop, b2_polygonRadius);
  b2DistanceProxy probeProxy;
  probeProxy.Set(&probe, 0);
  const b2Transform start(origin, b2Rot(0.0f));
  const b2Vec2 translation = length * heading;

  gather(bounds(origin, origin + translation, radius), layerMask);
  for (b2Fixture* fixture : candidates_) {
    const b2Shape* shape = fixture->GetShape();
    const b2Transform& transform = fixture->GetBody()->GetTransform();
    for (int32 child = 0; child < shape->GetChildCount(); ++child) {
      b2ShapeCastInput input;
      input.proxyA.Set(shape, child);
      input.proxyB = probeProxy;
      input.transformA = transform;
      input.transformB = start;
      input.translationB = translation;
      b2ShapeCastOutput output;
      // A hit at lambda 0 comes from a start in touch, judged below like an initial overlap.
      if (b2ShapeCast(&output, &input) && output.lambda > 0.0f) {
        const b2Vec2 centroid = origin + output.lambda * translation;
        b2Vec2 normal = output.normal;
        // The normal must face the circle, so it is flipped when it points away from the centre at
        // impact.
        if (b2Dot(normal, centroid - output.point) < 0.0f) normal = -normal;
        hits_.push_back({fixture, output.point, centroid, normal, output.lambda * length, output.lambda});
        continue;
      }
      // No hit may also mean the cast starts in touch: blocked when moving into the surface,
      // ignored when leaving it (a convex piece cannot be met again further on).
      b2DistanceInput near;
      // For a chain segment the copied proxy still points at the vertices buffered in input, so
      // input has to stay alive until b2Distance returns.
      near.proxyA = input.proxyA;
      near.proxyB = probeProxy;
      near.transformA = transform;
      near.transformB = start;
      near.useRadii = false;
      b2SimplexCache cache;
      cache.count = 0;
      b2DistanceOutput gap;
      b2Distance(&gap, &cache, &near);
      const float surfaceRadius = std::max(input.proxyA.m_radius, b2_polygonRadius);
      // The gap is measured without radii, so they are added here. For a polygon and a cast radius
      // of 0.5 this is 0.01 + 0.495 - 0.01 + 0.0025 = 0.4975.
      const float touching = surfaceRadius + probe.m_radius - b2_polygonRadius + 0.5f * b2_linearSlop;
      if (gap.distance > touching) continue;
      // Overlapping cores have no direction between them, so the reverse of the heading stands in
      // and the start counts as blocked.
      const b2Vec2 outward = gap.distance > b2_epsilon ? unit(gap.pointB - gap.pointA) : -heading;
      // Sliding exactly along the surface gives 0 and is ignored too.
      if (b2Dot(outward, heading) >= 0.0f) continue;
      hits_.push_back({fixture, gap.pointA + surfaceRadius * outward, origin, outward, 0.0f, 0.0f});
    }
  }
  return writeSortedHits(results);
}

}  // namespace carom
