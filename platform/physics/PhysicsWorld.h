#pragma once

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/physics/ContactRecorder.h"
#include "platform/physics/ContactSink.h"
#include "platform/physics/FixtureTag.h"
#include "platform/physics/LayerContactFilter.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsQueries.h"

namespace carom {

// One Box2D world with 32 layers, buffered contact events and queries. Main thread only.
// Box2D objects are created and destroyed through it so each fixture carries its tag.
// Nothing here runs game code inside Box2D's callbacks: the step records, dispatch() delivers.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(b2Vec2 gravity);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  b2Body* createBody(const b2BodyDef& def);
  // Destroys the body and its fixtures; contacts they had end (delivered at the next dispatch).
  void destroyBody(b2Body* body);
  b2Fixture* createFixture(b2Body* body, const b2FixtureDef& def, int layer, Collider2D* collider = nullptr);
  void destroyFixture(b2Fixture* fixture);

  // Takes effect at the next step and the next query.
  void setLayer(b2Fixture* fixture, int layer);
  void setFixtureEnabled(b2Fixture* fixture, bool enabled);
  // Call after changing layers() so existing pairs are decided again.
  void refilterAll();
  PhysicsLayers& layers() { return layers_; }

  // Moves a kinematic body to this pose over the next step by giving it the velocity that
  // takes it there, so bodies it meets on the way respond to its motion.
  void moveKinematic(b2Body* body, b2Vec2 position, float angleRadians);

  void setGravity(b2Vec2 gravity) { world_.SetGravity(gravity); }
  b2Vec2 gravity() const { return world_.GetGravity(); }

  // One fixed step: records begin and end as Box2D reports them, then a stay for every pair
  // still touching that did not begin in this step.
  void step(float dt);
  // Delivers the recorded events in order to sink, both sides of each. A side is told of a
  // begin or stay only while both fixtures live, and of an end only after its begin (with no
  // other fixture when that one was destroyed). Events raised while dispatching wait for the
  // next call.
  void dispatch(ContactSink& sink);
  const std::vector<ContactEvent>& pendingEvents() { return recorder_.events(); }

  // The fixture with this id, none once destroyed.
  b2Fixture* fixture(std::uint32_t id) const;
  static FixtureTag* tagOf(b2Fixture* fixture);

  PhysicsQueries& queries() { return queries_; }
  b2World& box2d() { return world_; }

 private:
  struct KinematicMove {
    b2Body* body;
    b2Vec2 position;
    float angle;
  };

  void deliver(const ContactEvent& event, bool toA, ContactSink& sink);

  PhysicsLayers layers_;
  LayerContactFilter filter_{layers_};
  ContactRecorder recorder_;
  b2World world_;
  PhysicsQueries queries_{world_};
  std::unordered_map<std::uint32_t, std::unique_ptr<FixtureTag>> tags_;
  std::uint32_t nextId_ = 1;
  std::vector<KinematicMove> moves_;
  std::vector<ContactEvent> dispatching_;
  std::unordered_set<std::uint64_t> open_;  // (self id, other id) sides told of a begin
};

}  // namespace carom
