/*
 * Wraps a Box2D world so that contacts are recorded while it steps and handed out afterwards. Each
 * fixture's user data points to a tag owned by tags_ under a numeric id, and events carry these
 * ids instead of pointers, so an event can outlast its fixtures. step() turns the queued kinematic
 * moves into velocities, runs Box2D and adds the stays; dispatch() then looks the ids up again and
 * uses open_ to match each end with a begin.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_contact.h>

#include <algorithm>
#include <cmath>

namespace carom {

namespace {
constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
}  // namespace

PhysicsWorld::PhysicsWorld(b2Vec2 gravity) : world_(gravity) {
  world_.SetContactFilter(&filter_);
  world_.SetContactListener(&recorder_);
}

PhysicsWorld::~PhysicsWorld() {
  // The world frees its bodies without reporting; only the listener must not outlive it.
  world_.SetContactListener(nullptr);
}

b2Body* PhysicsWorld::createBody(const b2BodyDef& def) { return world_.CreateBody(&def); }

void PhysicsWorld::destroyBody(b2Body* body) {
  if (body == nullptr) return;
  // A queued move holds a bare body pointer, which the next step would follow into freed memory.
  std::erase_if(moves_, [body](const KinematicMove& move) { return move.body == body; });
  // The ids are gathered first because the fixture list dies with the body. The tags go last:
  // Box2D reports the ends of touching contacts from inside DestroyBody, when the fixtures' user
  // data must still point to live tags.
  std::vector<std::uint32_t> ids;
  for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) ids.push_back(tagOf(f)->id);
  world_.DestroyBody(body);
  for (std::uint32_t id : ids) tags_.erase(id);
}

b2Fixture* PhysicsWorld::createFixture(b2Body* body, const b2FixtureDef& def, int layer, Collider2D* collider) {
  auto tag = std::make_unique<FixtureTag>();
  tag->id = nextId_++;
  tag->layer = PhysicsLayers::valid(layer) ? layer : 0;
  tag->collider = collider;
  b2FixtureDef tagged = def;
  // Moving the unique_ptr into tags_ below does not move the tag itself, so this address stays
  // good until the entry is erased.
  tagged.userData.pointer = reinterpret_cast<uintptr_t>(tag.get());
  tag->fixture = body->CreateFixture(&tagged);
  b2Fixture* fixture = tag->fixture;
  tags_.emplace(tag->id, std::move(tag));
  return fixture;
}

void PhysicsWorld::destroyFixture(b2Fixture* fixture) {
  if (fixture == nullptr) return;
  const std::uint32_t id = tagOf(fixture)->id;
  fixture->GetBody()->DestroyFixture(fixture);
  tags_.erase(id);
}

FixtureTag* PhysicsWorld::tagOf(b2Fixture* fixture) {
  return fixture != nullptr ? reinterpret_cast<FixtureTag*>(fixture->GetUserData().pointer) : nullptr;
}

b2Fixture* PhysicsWorld::fixture(std::uint32_t id) const {
  const auto found = tags_.find(id);
  return found != tags_.end() ? found->second->fixture : nullptr;
}

void PhysicsWorld::setLayer(b2Fixture* fixture, int layer) {
  FixtureTag* tag = tagOf(fixture);
  if (tag == nullptr || !PhysicsLayers::valid(layer) || tag->layer == layer) return;
  tag->layer = layer;
  // Refilter flags the fixture's existing contacts for a new filter check and touches its proxies,
  // so pairs refused earlier are also looked at again.
  fixture->Refilter();
}

void PhysicsWorld::setFixtureEnabled(b2Fixture* fixture, bool enabled) {
  FixtureTag* tag = tagOf(fixture);
  if (tag == nullptr || tag->enabled == enabled) return;
  tag->enabled = enabled;
  fixture->Refilter();
}

void PhysicsWorld::refilterAll() {
  for (auto& [id, tag] : tags_) tag->fixture->Refilter();
}

void PhysicsWorld::moveKinematic(b2Body* body, b2Vec2 position, float angleRadians) {
  if (body == nullptr || body->GetType() != b2_kinematicBody) return;
  // A later request for the same body replaces the earlier one, so the last pose before the step
  // wins.
  for (KinematicMove& move : moves_) {
    if (move.body == body) {
      move.position = position;
      move.angle = angleRadians;
      return;
    }
  }
  moves_.push_back({body, position, angleRadians});
}

void PhysicsWorld::step(float dt) {
  if (dt <= 0.0f) return;
  for (KinematicMove& move : moves_) {
    // The short way round: a turn from 359 to 1 degree is 2 degrees, not 358 back.
    const float turn = std::remainder(move.angle - move.body->GetAngle(), 2.0f * b2_pi);
    // Counted on from the body's own angle, so landing adds no extra turn: from 359 degrees to 1
    // the target becomes 361.
    move.angle = move.body->GetAngle() + turn;
    // Distance over time: 0.5 units in a step of 0.02 seconds needs 25 units per second.
    move.body->SetLinearVelocity((1.0f / dt) * (move.position - move.body->GetPosition()));
    move.body->SetAngularVelocity(turn / dt);
  }
  recorder_.clearBegun();
  world_.Step(dt, kVelocityIterations, kPositionIterations);
  for (const KinematicMove& move : moves_) {
    // Land exactly on the pose asked for and stop: the next move sets a new velocity.
    move.body->SetTransform(move.position, move.angle);
    move.body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    move.body->SetAngularVelocity(0.0f);
  }
  moves_.clear();
  // Box2D also lists pairs whose bounding boxes merely overlap, hence the touching test.
  for (b2Contact* contact = world_.GetContactList(); contact != nullptr; contact = contact->GetNext()) {
    if (!contact->IsTouching() || !contact->IsEnabled()) continue;
    const std::uint64_t pair =
        ContactRecorder::pairKey(tagOf(contact->GetFixtureA())->id, tagOf(contact->GetFixtureB())->id);
    if (!recorder_.begunSinceClear(pair)) recorder_.recordStay(contact);
  }
}

void PhysicsWorld::dispatch(ContactSink& sink) {
  dispatching_.clear();
  // The swap leaves the recorder an empty buffer, so events raised by the sink cannot grow the
  // vector being walked.
  std::swap(dispatching_, recorder_.events());
  for (const ContactEvent& event : dispatching_) {
    deliver(event, true, sink);
    deliver(event, false, sink);
  }
  dispatching_.clear();
}

void PhysicsWorld::deliver(const ContactEvent& event, bool toA, ContactSink& sink) {
  const std::uint32_t selfId = toA ? event.fixtureA : event.fixtureB;
  const std::uint32_t otherId = toA ? event.fixtureB : event.fixtureA;
  // The key has a direction: for fixtures 3 and 7, one side is (3, 7) and the other (7, 3), so
  // each opens and closes by itself.
  const std::uint64_t side = (static_cast<std::uint64_t>(selfId) << 32) | otherId;
  b2Fixture* self = fixture(selfId);
  b2Fixture* other = fixture(otherId);
  if (event.phase == ContactPhase::End) {
    // An end goes only to a side that was told of the begin, even when the other is gone.
    if (open_.erase(side) == 0 || self == nullptr || (other == nullptr && event.trigger)) return;
  } else {
    if (self == nullptr || other == nullptr) return;
    if (event.phase == ContactPhase::Begin)
      open_.insert(side);
    else if (!open_.contains(side))
      return;
  }
  ContactReport report;
  report.phase = event.phase;
  report.trigger = event.trigger;
  report.self = self;
  report.other = other;
  report.point = event.point;
  // The two sides get mirrored values: a recorded normal of (0, 1) reaches A as (0, -1) and B
  // unchanged, while the velocity is flipped for B instead.
  report.normal = toA ? -event.normal : event.normal;
  report.relativeVelocity = toA ? event.relativeVelocity : -event.relativeVelocity;
  sink.report(report);
}

}  // namespace carom
