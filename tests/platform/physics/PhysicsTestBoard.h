/*
 * Sets up a small physics world for tests and offers helpers to fill it and to record its
 * contacts. The constructor applies the playfield's layers first, so fixtures added later collide
 * by those rules. Walls and boxes go through addShape, while balls set their own bounce and
 * friction; bodies and fixtures belong to the world, and the returned pointers are for looking
 * things up. Tests step the world and then dispatch into a sink to receive reports.
 */
#pragma once

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "playfield/physics/PlayfieldPhysics.h"

namespace carom::test {

inline constexpr float kStep = PlayfieldPhysics::kFixedStep;

// A unit vector at degrees from the x axis.
inline b2Vec2 heading(float degrees) {
  const float radians = degrees * b2_pi / 180.0f;
  return b2Vec2(std::cos(radians), std::sin(radians));
}

// A playfield-sized world built straight on PhysicsWorld: walls, boxes and balls.
class PhysicsTestBoard {
 public:
  static constexpr float kTop = 12.0f;
  static constexpr float kBottom = -10.75f;

  explicit PhysicsTestBoard(float gravityY = 0.0f) : world(b2Vec2(0.0f, gravityY)) {
    PlayfieldPhysics::applyLayers(world.layers());
  }

  // Side walls, a ceiling and a floor as edges: a closed box the balls cannot leave.
  void addWalls() {
    const float x = PlayfieldPhysics::kWallX;
    addEdge({-x, kBottom}, {-x, kTop}, PlayfieldPhysics::kWallLayer);
    addEdge({x, kBottom}, {x, kTop}, PlayfieldPhysics::kWallLayer);
    addEdge({-x, kTop}, {x, kTop}, PlayfieldPhysics::kWallLayer);
    // The floor has a layer of its own, so a mask of kWallLayer finds the sides and the ceiling
    // but not the floor.
    addEdge({-x, kBottom}, {x, kBottom}, PlayfieldPhysics::kLowerEdgeLayer);
  }

  b2Fixture* addEdge(b2Vec2 a, b2Vec2 b, int layer) {
    b2BodyDef def;
    b2EdgeShape edge;
    // Two-sided edges collide from either side, so the order of the end points does not matter.
    edge.SetTwoSided(a, b);
    return addShape(world.createBody(def), edge, layer);
  }

  // Takes half extents: {1.2, 1.2} makes a box 2.4 on each side. The angle is in radians.
  b2Fixture* addBox(b2Vec2 center, b2Vec2 half, int layer = PlayfieldPhysics::kBlockLayer, bool sensor = false,
                    b2BodyType type = b2_staticBody, float angle = 0.0f) {
    b2BodyDef def;
    def.type = type;
    def.position = center;
    def.angle = angle;
    b2PolygonShape box;
    box.SetAsBox(half.x, half.y);
    return addShape(world.createBody(def), box, layer, sensor);
  }

  b2Body* addBall(b2Vec2 position, b2Vec2 velocity, float gravityScale = 0.0f) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = position;
    def.linearVelocity = velocity;
    // Zero by default, so a ball flies straight even on a board with gravity unless the test asks
    // otherwise.
    def.gravityScale = gravityScale;
    def.fixedRotation = true;
    // A resting ball stays awake and keeps being simulated.
    def.allowSleep = false;
    b2CircleShape circle;
    circle.m_radius = PlayfieldPhysics::kBallRadius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1.0f;
    fixture.restitution = PlayfieldPhysics::kBallBounciness;
    fixture.friction = PlayfieldPhysics::kBallFriction;
    b2Body* body = world.createBody(def);
    world.createFixture(body, fixture, PlayfieldPhysics::kBallLayer);
    return body;
  }

  b2Fixture* addShape(b2Body* body, const b2Shape& shape, int layer, bool sensor = false) {
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.isSensor = sensor;
    // Box2D's default mixing takes the square root of the product of both frictions, so zero here
    // means a ball loses no speed to friction. Restitution mixes as the larger value, so the
    // ball's own bounce counts.
    fixture.friction = 0.0f;
    return world.createFixture(body, fixture, layer);
  }

  PhysicsWorld world;
};

// Records every report delivered, and can act on them like a game handler would.
class RecordingSink : public ContactSink {
 public:
  void report(const ContactReport& r) override {
    // Stored before the callback runs, so a handler that calls count already sees the current
    // report.
    reports.push_back(r);
    if (onReport) onReport(r);
  }
  int count(ContactPhase phase, bool trigger, b2Fixture* self) const {
    int n = 0;
    for (const ContactReport& r : reports) n += (r.phase == phase && r.trigger == trigger && r.self == self);
    return n;
  }
  std::vector<ContactReport> reports;
  std::function<void(const ContactReport&)> onReport;
};

}  // namespace carom::test
