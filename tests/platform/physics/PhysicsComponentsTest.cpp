/*
 * Tests the physics components through whole game frames: objects carry bodies and colliders,
 * test.step advances the game, PhysicsSystem takes the fixed steps that fall due, and contact
 * hooks arrive on components of the objects involved. The fixture owns the game and builds balls
 * and blocks on the playfield's layers; ContactWatcher records the hooks. Frames and physics steps
 * run at different rates, about 60 to 50, which is why several checks allow a tolerance. Physics2D
 * queries are checked between frames, without a step.
 */
#include <box2d/b2_fixture.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/physics/PlayfieldPhysics.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

// Records the contact hooks it receives, and runs an optional action on each.
class ContactWatcher : public Component {
 public:
  void onCollisionEnter2D(const Collision2D& c) override { note("enter", c.collider(), &c); }
  void onCollisionStay2D(const Collision2D& c) override { note("stay", c.collider(), &c); }
  void onCollisionExit2D(const Collision2D& c) override { note("exit", c.collider(), &c); }
  void onTriggerEnter2D(Collider2D& other) override { note("trigger enter", &other, nullptr); }
  void onTriggerExit2D(Collider2D& other) override { note("trigger exit", &other, nullptr); }

  int count(const std::string& what) const { return static_cast<int>(std::count(calls.begin(), calls.end(), what)); }

  // Filled together with others, so the same index in both lists describes one hook call.
  std::vector<std::string> calls;
  std::vector<Collider2D*> others;
  // Keeps its earlier value when a hook brings no contact point.
  Vector2 lastNormal;
  std::function<void(const std::string&)> action;

 private:
  // Records the call before running the action, so an action that asks for count already sees the
  // current call included. Trigger hooks pass a null collision, as they carry no contact data.
  void note(const std::string& what, Collider2D* other, const Collision2D* collision) {
    calls.push_back(what);
    others.push_back(other);
    // The count is checked first because getContact(0) needs at least one point.
    if (collision && collision->contactCount() > 0) lastNormal = collision->getContact(0).normal;
    if (action) action(what);
  }
};

class PhysicsComponents : public ::testing::Test {
 protected:
  // The system and its layer rules are in place before a test creates its first collider. The
  // initializer uses test, so test must stay declared above physics.
  PhysicsComponents() : physics(test.game().addSystem<PhysicsSystem>()) {
    PlayfieldPhysics::applyLayers(physics.layers());
  }

  // Gravity is off unless asked for and rotation is frozen, so a ball flies straight at the given
  // velocity until it hits something.
  GameObject* ball(Vector2 at, Vector2 velocity, float gravityScale = 0.0f) {
    GameObject* object = GameObject::create("ball");
    object->setLayer(PlayfieldPhysics::kBallLayer);
    object->transform()->setPosition(at);
    auto* body = object->addComponent<Rigidbody2D>();
    body->setGravityScale(gravityScale);
    body->setFreezeRotation(true);
    auto* circle = object->addComponent<CircleCollider2D>(PlayfieldPhysics::kBallRadius);
    circle->setSharedMaterial({PlayfieldPhysics::kBallBounciness, PlayfieldPhysics::kBallFriction});
    body->setVelocity(velocity);
    return object;
  }

  // A ball dropped without bounce so it comes to rest on what is below.
  GameObject* restingBall(Vector2 at) {
    GameObject* object = ball(at, {0.0f, 0.0f}, 1.0f);
    object->getComponent<CircleCollider2D>()->setSharedMaterial({0.0f, 0.0f});
    return object;
  }

  // Takes the full width and height, so a block of height 1 at y 0 has its top at 0.5. It gets no
  // Rigidbody2D; a test that wants to move one adds a kinematic body.
  GameObject* block(Vector2 at, Vector2 size, bool trigger = false) {
    GameObject* object = GameObject::create("block");
    object->setLayer(PlayfieldPhysics::kBlockLayer);
    object->transform()->setPosition(at);
    object->addComponent<BoxCollider2D>(size)->setTrigger(trigger);
    return object;
  }

  TestGame test;
  PhysicsSystem& physics;
};

TEST_F(PhysicsComponents, StepsFollowScaledTime) {
  test.step(60);
  const long normal = physics.stepCount();
  // 60 frames hold about 50 fixed steps; one more or less depends on where the frame edges fall.
  EXPECT_NEAR(normal, 50, 1);
  Time::setTimeScale(4.0f);
  test.step(60);
  // Four times the game time in the same number of frames gives 4 * 50 = 200 steps.
  EXPECT_NEAR(physics.stepCount() - normal, 200, 2);
  // The scale is set through a static call, so it is put back before the test ends.
  Time::setTimeScale(1.0f);
}

TEST_F(PhysicsComponents, BallOnABoxGetsEnterStaysAndExitWithTheOtherCollider) {
  GameObject* ground = block({0.0f, 0.0f}, {4.0f, 1.0f});
  GameObject* falling = restingBall({0.0f, 1.0f});
  auto* watcher = falling->addComponent<ContactWatcher>();
  auto* groundWatcher = ground->addComponent<ContactWatcher>();
  test.step(60);
  EXPECT_EQ(watcher->count("enter"), 1);
  // Stay repeats while the ball rests, so most of the roughly 50 steps should bring one.
  EXPECT_GT(watcher->count("stay"), 30);
  EXPECT_EQ(watcher->others.front(), ground->getComponent<BoxCollider2D>());
  // The normal points from the other collider towards the watcher's own, so it is up for a ball on
  // top.
  EXPECT_NEAR(watcher->lastNormal.y, 1.0f, 1e-3f);
  EXPECT_EQ(groundWatcher->count("enter"), 1);
  // The block's top is at 0.5, and the ball's centre rests one radius above it.
  EXPECT_NEAR(falling->transform()->position().y, 0.5f + PlayfieldPhysics::kBallRadius, 0.03f)
      << "the transform follows";

  falling->getComponent<Rigidbody2D>()->setVelocity({0.0f, 8.0f});
  test.step(10);
  EXPECT_EQ(watcher->count("exit"), 1);
  EXPECT_EQ(groundWatcher->count("exit"), 1);
}

TEST_F(PhysicsComponents, TriggerEntersOncePerPassAndHandlersMayTeleport) {
  GameObject* gate = block({0.0f, 3.0f}, {2.0f, 0.5f}, true);
  auto* gateWatcher = gate->addComponent<ContactWatcher>();
  GameObject* flying = ball({0.0f, 0.0f}, {0.0f, 20.0f});
  auto* body = flying->getComponent<Rigidbody2D>();
  gateWatcher->action = [&](const std::string& what) {
    // Only the first entry teleports; without the count check the ball would be sent back on each
    // pass and never get above the gate.
    if (what == "trigger enter" && gateWatcher->count("trigger enter") == 1) body->setPosition({0.0f, -2.0f});
  };
  test.step(45);
  // First pass teleported back below the gate, the second pass flies through.
  EXPECT_EQ(gateWatcher->count("trigger enter"), 2);
  // The teleport out of the gate ends the first contact as well, so exits match entries.
  EXPECT_EQ(gateWatcher->count("trigger exit"), 2);
  EXPECT_GT(flying->transform()->position().y, 4.0f);
  // A trigger must not raise the collision hooks.
  EXPECT_EQ(gateWatcher->count("enter"), 0);
}

TEST_F(PhysicsComponents, KinematicBlockMovedByItsTransformHitsWithItsSpeed) {
  GameObject* paddle = block({0.0f, 0.0f}, {4.0f, 1.0f});
  paddle->addComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
  GameObject* falling = ball({0.0f, 3.0f}, {0.0f, -10.0f});
  for (int frame = 0; frame < 40; ++frame) {
    // Only the transform is moved, before the frame runs; the speed that the ball feels has to be
    // worked out from the change of position.
    paddle->transform()->setPosition({0.0f, 5.0f * static_cast<float>(Time::time())});
    test.step();
  }
  // Bounciness 1 off a block rising at 5 u/s: 10 in, 10 + 2 * 5 out, give or take the frames
  // that fall into one step (a teleported block would give 10 at best).
  EXPECT_GT(falling->getComponent<Rigidbody2D>()->velocity().y, 17.5f);
  // A step lasts 1.2 frames and picks up one or two frames of movement. One reads as 5 / 1.2 = 4.2
  // u/s and two as 8.3, so the ball leaves at about 18.3 or 26.7, both within the limits.
  EXPECT_LT(falling->getComponent<Rigidbody2D>()->velocity().y, 27.0f);
}

TEST_F(PhysicsComponents, LayerChangeRefiltersAtTheNextStepAndQuery) {
  GameObject* wall = block({0.0f, 3.0f}, {4.0f, 0.5f});
  GameObject* flying = ball({0.0f, 0.0f}, {0.0f, 20.0f});
  auto* watcher = flying->addComponent<ContactWatcher>();
  const std::uint32_t blocks = layerBit(PlayfieldPhysics::kBlockLayer);
  Collider2D* found[2];
  EXPECT_EQ(Physics2D::overlapPoint({0.0f, 3.0f}, found, blocks), 1);
  wall->setLayer(PlayfieldPhysics::kInsertingBlockLayer);
  // No frame has run since setLayer, so the query itself must see the new layer.
  EXPECT_EQ(Physics2D::overlapPoint({0.0f, 3.0f}, found, blocks), 0);
  test.step(20);
  EXPECT_TRUE(watcher->calls.empty());
  // The ball started below the wall at y 3 and passed through it.
  EXPECT_GT(flying->transform()->position().y, 4.0f);
}

TEST_F(PhysicsComponents, SimulationOffKeepsVelocityAndDisabledCollidersEndContacts) {
  GameObject* flying = ball({0.0f, 0.0f}, {3.0f, 4.0f});
  auto* body = flying->getComponent<Rigidbody2D>();
  test.step(3);
  body->setSimulated(false);
  const Vector3 held = flying->transform()->position();
  test.step(10);
  // Compared exactly: a body out of the simulation must not drift at all.
  EXPECT_EQ(flying->transform()->position(), held);
  body->setSimulated(true);
  EXPECT_NEAR(body->velocity().x, 3.0f, 1e-4f);
  EXPECT_NEAR(body->velocity().y, 4.0f, 1e-4f);

  // Placed far below, out of the way of the first ball, which flies up and to the right.
  GameObject* ground = block({0.0f, -10.0f}, {4.0f, 1.0f});
  GameObject* resting = restingBall({0.0f, -9.0f});
  auto* watcher = resting->addComponent<ContactWatcher>();
  test.step(30);
  ASSERT_EQ(watcher->count("enter"), 1);
  ASSERT_EQ(watcher->count("exit"), 0);
  ground->getComponent<BoxCollider2D>()->setEnabled(false);
  // Two frames are longer than one step of 1.2 frames, so at least one step runs and can report
  // the exit.
  test.step(2);
  EXPECT_EQ(watcher->count("exit"), 1);
}

TEST_F(PhysicsComponents, CollidersOnTheBodyAndItsChildrenAndBadShapes) {
  GameObject* armour = GameObject::create("armour");
  armour->transform()->setPosition({2.0f, 0.0f});
  armour->addComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
  // With the armour at x 2, the two paths cover x 1 to 1.4 and 2.6 to 3, leaving a gap in the
  // middle for the core.
  auto* sides = armour->addComponent<PolygonCollider2D>(
      std::vector<PolygonCollider2D::Path>{{{-1.0f, -1.0f}, {-0.6f, -1.0f}, {-0.6f, 1.0f}, {-1.0f, 1.0f}},
                                           {{0.6f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {0.6f, 1.0f}}});
  GameObject* core = GameObject::create("core", armour->transform());
  core->transform()->setLocalPosition({0.0f, 0.5f});
  auto* middle = core->addComponent<CircleCollider2D>(0.3f);
  EXPECT_EQ(sides->fixtures().size(), 2u);
  // The core has no body of its own, so its collider joins the nearest one up the hierarchy, here
  // its parent's.
  EXPECT_EQ(middle->attachedRigidbody(), armour->getComponent<Rigidbody2D>());
  EXPECT_TRUE(middle->overlapPoint({2.0f, 0.5f}));

  Collider2D* found[4];
  // A box of no width, a vertical line at x 2, meets just the core's circle.
  EXPECT_EQ(Physics2D::overlapBox({2.0f, 0.0f}, {0.0f, 12.0f}, 0.0f, found), 1) << "the gap between the sides";
  EXPECT_EQ(found[0], middle);
  // A flat line at y 0.95 runs above the circle, whose top is at 0.8, and crosses both sides. The
  // result lists colliders, not fixtures, so the sides count once.
  EXPECT_EQ(Physics2D::overlapBox({2.0f, 0.95f}, {12.0f, 0.0f}, 0.0f, found), 1) << "two fixtures, one collider";
  EXPECT_EQ(found[0], sides);

  core->transform()->setLocalPosition({0.0f, -0.5f});
  EXPECT_EQ(Physics2D::overlapPoint({2.0f, -0.5f}, found), 1) << "a child moved on its body is rebuilt there";
  EXPECT_EQ(found[0], middle);
  EXPECT_EQ(middle->fixtures().front()->GetBody(), armour->getComponent<Rigidbody2D>()->body());

  const RaycastHit2D hit = Physics2D::circleCast({-5.0f, 0.0f}, 0.35f, {1.0f, 0.0f}, 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, sides);
  // The point lies on the left side's outer face at x 1, less the thin skin Box2D keeps around
  // polygons. It is not the centre of the cast circle, which stops a further 0.35 short.
  EXPECT_NEAR(hit.point.x, 2.0f - 1.0f - b2_polygonRadius, 0.01f);

  // Five points is an allowed number; the third one dents the outline inwards, and that makes the
  // path unusable.
  auto* concave = armour->addComponent<PolygonCollider2D>(
      std::vector<PolygonCollider2D::Path>{{{0.0f, 0.0f}, {2.0f, 0.0f}, {1.0f, 0.5f}, {2.0f, 2.0f}, {0.0f, 2.0f}}});
  EXPECT_TRUE(test.log().contains("[PolygonCollider2D] Path 0 is not a convex polygon of 3 to 8 points"));
  // The component still exists after a refused shape, but holds no fixtures.
  EXPECT_TRUE(concave->fixtures().empty());
  armour->addComponent<EdgeCollider2D>(std::vector<Vector2>{{0.0f, 0.0f}});
  EXPECT_TRUE(test.log().contains("[EdgeCollider2D] An edge needs two points"));
  armour->addComponent<BoxCollider2D>(Vector2{0.0f, 1.0f});
  EXPECT_TRUE(test.log().contains("[BoxCollider2D] Size too small for a collider"));
}

TEST_F(PhysicsComponents, ChildColliderRidesItsFallingBodyWithoutRebuilding) {
  GameObject* ground = block({0.0f, 0.0f}, {6.0f, 1.0f});
  auto* groundWatcher = ground->addComponent<ContactWatcher>();
  GameObject* crate = GameObject::create("crate");
  crate->transform()->setPosition({0.3f, 3.0f});
  crate->transform()->setRotation(10.0f);
  crate->addComponent<Rigidbody2D>();
  GameObject* bottom = GameObject::create("bottom", crate->transform());
  bottom->transform()->setLocalPosition({0.0f, -0.5f});
  bottom->addComponent<BoxCollider2D>(Vector2{2.0f, 0.4f})->setSharedMaterial({0.0f, 0.5f});
  test.step(120);
  // A collider rebuilt during the fall or at rest would lose its contact and begin a new one,
  // giving more enters and some exits.
  EXPECT_EQ(groundWatcher->count("enter"), 1);
  EXPECT_EQ(groundWatcher->count("exit"), 0);
  // Lying flat, the crate's origin is at 0.5 for the ground's top, plus 0.2 for half the box, plus
  // 0.5 for the child's offset: 1.2.
  EXPECT_LT(crate->transform()->position().y, 1.5f);
}

TEST_F(PhysicsComponents, DestroyedBodyHandsItsCollidersBackAndEndsItsContacts) {
  GameObject* ground = block({0.0f, 0.0f}, {4.0f, 1.0f});
  GameObject* resting = restingBall({0.0f, 1.0f});
  auto* groundWatcher = ground->addComponent<ContactWatcher>();
  test.step(30);
  ASSERT_EQ(groundWatcher->count("enter"), 1);
  ASSERT_EQ(groundWatcher->count("exit"), 0);
  destroy(resting);
  test.step(2);
  EXPECT_EQ(groundWatcher->count("exit"), 1);
  // An exit hook can arrive with no other collider, so handlers must check for null before using
  // it.
  EXPECT_EQ(groundWatcher->others.back(), nullptr) << "the other collider is gone";
}

}  // namespace
}  // namespace carom
