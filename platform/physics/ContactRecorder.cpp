/*
 * Copies Box2D's contact callbacks into plain events that outlive the contact. Each begin, stay
 * and end is appended to events_ in the order it arrives. Begins also leave a pair key in begun_,
 * so a caller can ask whether a pair is new since clearBegun().
 */
#include "platform/physics/ContactRecorder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

#include "platform/physics/FixtureTag.h"

namespace carom {

namespace {
// Reads the tag unchecked: a fixture that gets here must carry one.
std::uint32_t idOf(b2Fixture* fixture) {
  return reinterpret_cast<const FixtureTag*>(fixture->GetUserData().pointer)->id;
}
}  // namespace

std::uint64_t ContactRecorder::pairKey(std::uint32_t a, std::uint32_t b) {
  // Ordering the ids makes the key the same from either side: (7, 3) and (3, 7) both give 3 in the
  // high half and 7 in the low.
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

void ContactRecorder::BeginContact(b2Contact* contact) {
  begun_.push_back(pairKey(idOf(contact->GetFixtureA()), idOf(contact->GetFixtureB())));
  begunSorted_ = false;
  record(contact, ContactPhase::Begin);
}

void ContactRecorder::EndContact(b2Contact* contact) { record(contact, ContactPhase::End); }

void ContactRecorder::recordStay(b2Contact* contact) { record(contact, ContactPhase::Stay); }

bool ContactRecorder::begunSinceClear(std::uint64_t pair) {
  if (!begunSorted_) {
    std::sort(begun_.begin(), begun_.end());
    begunSorted_ = true;
  }
  return std::binary_search(begun_.begin(), begun_.end(), pair);
}

void ContactRecorder::record(b2Contact* contact, ContactPhase phase) {
  b2Fixture* fixtureA = contact->GetFixtureA();
  b2Fixture* fixtureB = contact->GetFixtureB();
  ContactEvent& event = events_.emplace_back();
  event.phase = phase;
  event.trigger = fixtureA->IsSensor() || fixtureB->IsSensor();
  event.fixtureA = idOf(fixtureA);
  event.fixtureB = idOf(fixtureB);
  // Sensors and contacts without points keep the zero point, normal and velocity.
  if (event.trigger || contact->GetManifold()->pointCount == 0) return;

  b2WorldManifold manifold;
  contact->GetWorldManifold(&manifold);
  const int32 count = contact->GetManifold()->pointCount;
  // Two points are averaged into the middle of the contact: x of 1 and 3 gives 2.
  event.point = count == 2 ? 0.5f * (manifold.points[0] + manifold.points[1]) : manifold.points[0];
  event.normal = manifold.normal;
  // Taken at the contact point, so a body's spin counts as well as its travel.
  const b2Vec2 velocityA = fixtureA->GetBody()->GetLinearVelocityFromWorldPoint(event.point);
  const b2Vec2 velocityB = fixtureB->GetBody()->GetLinearVelocityFromWorldPoint(event.point);
  event.relativeVelocity = velocityB - velocityA;
}

}  // namespace carom
