/*
 * Checks the contact reports and queries of the physics world directly, without game objects. A
 * step runs the simulation, and dispatch then hands Begin, Stay and End reports to a sink, one for
 * each fixture of a touching pair. The tests cover the order and number of reports, what happens
 * when a handler moves or destroys a body, and how layer changes, disabled fixtures and kinematic
 * moves take effect. RecordingSink stores the reports and can run a callback on each.
 */
#include <gtest/gtest.h>

#include "tests/platform/physics/PhysicsTestBoard.h"

namespace carom::test {
namespace {


// Dispatches after each step has returned. Box2D locks its world during a step, so this is what
// lets the handlers below move or destroy bodies.
void run(PhysicsTestBoard& board, RecordingSink& sink, int steps) {
  for (int i = 0; i < steps; ++i) {
    board.world.step(kStep);
    board.world.dispatch(sink);
  }
}

TEST(PhysicsContacts, RestingCircleBeginsOnceStaysEveryStepAndEndsWhenItLeaves) {
  PhysicsTestBoard board(-9.81f);
  // The size is given as half extents, so the top face is at y 0.5, where the contact point is
  // expected below.
  b2Fixture* box = board.addBox({0.0f, 0.0f}, {2.0f, 0.5f});
  b2Body* ball = board.addBall({0.0f, 1.5f}, {0.0f, 0.0f}, 1.0f);
  b2Fixture* ballFixture = ball->GetFixtureList();
  // With any bounce the ball could leave the box again and begin a second contact.
  ballFixture->SetRestitution(0.0f);
  RecordingSink sink;

  int touchingSteps = 0;
  for (int i = 0; i < 100; ++i) {
    board.world.step(kStep);
    board.world.dispatch(sink);
    // Adds 1 for each step from the first touch on, the Begin step included.
    touchingSteps += sink.count(ContactPhase::Begin, false, ballFixture) > 0;
  }
  EXPECT_EQ(sink.count(ContactPhase::Begin, false, ballFixture), 1);
  EXPECT_EQ(sink.count(ContactPhase::Begin, false, box), 1);
  // The step that reports Begin reports no Stay: touching from the 31st of 100 steps gives 70
  // touching steps and 69 Stays.
  EXPECT_EQ(sink.count(ContactPhase::Stay, false, ballFixture), touchingSteps - 1);
  EXPECT_EQ(sink.count(ContactPhase::End, false, ballFixture), 0);

  const ContactReport& begin = sink.reports.front();
  // The test does not rely on which side is told first, so it picks the ball's report out of the
  // first two.
  const bool ballFirst = begin.self == ballFixture;
  const ContactReport& toBall = ballFirst ? sink.reports[0] : sink.reports[1];
  EXPECT_EQ(toBall.other, box);
  EXPECT_NEAR(toBall.normal.y, 1.0f, 1e-4f) << "points from the box towards the ball";
  EXPECT_NEAR(toBall.point.y, 0.5f, 0.02f);

  ball->SetLinearVelocity({0.0f, 10.0f});
  run(board, sink, 5);
  EXPECT_EQ(sink.count(ContactPhase::End, false, ballFixture), 1);
  EXPECT_EQ(sink.count(ContactPhase::End, false, box), 1);
}

TEST(PhysicsContacts, SensorEntersOncePerPass) {
  PhysicsTestBoard board;
  board.addWalls();
  b2Fixture* sensor = board.addBox({0.0f, 0.0f}, {1.2f, 1.2f}, PlayfieldPhysics::kPassThroughLayer, true);
  b2Body* ball = board.addBall({0.0f, -8.0f}, {0.0f, 30.0f});
  RecordingSink sink;
  // Straight up and down through the sensor: two passes per round trip.
  run(board, sink, 150);
  const int enters = sink.count(ContactPhase::Begin, true, sensor);
  // Four entries stand for two full round trips between the walls.
  EXPECT_GE(enters, 4);
  EXPECT_EQ(sink.count(ContactPhase::Begin, true, ball->GetFixtureList()), enters);
  const int exits = sink.count(ContactPhase::End, true, sensor);
  // The run may end while the ball is still inside the sensor, with its last exit yet to come.
  EXPECT_TRUE(exits == enters || exits == enters - 1);
  EXPECT_EQ(sink.count(ContactPhase::Begin, false, sensor), 0);
}

TEST(PhysicsContacts, HandlerMayTeleportTheBody) {
  PhysicsTestBoard board;
  b2Fixture* portal = board.addBox({0.0f, 5.0f}, {1.0f, 0.5f}, PlayfieldPhysics::kPassThroughLayer, true);
  b2Body* ball = board.addBall({0.0f, 0.0f}, {0.0f, 20.0f});
  RecordingSink sink;
  sink.onReport = [&](const ContactReport& r) {
    // The new place is off to the left of the portal and the ball flies straight up from there, so
    // it does not enter again.
    if (r.self == portal && r.phase == ContactPhase::Begin) ball->SetTransform({-5.0f, -5.0f}, 0.0f);
  };
  run(board, sink, 30);
  EXPECT_EQ(sink.count(ContactPhase::Begin, true, portal), 1);
  // Moving the body away by hand still ends the contact on the portal's side.
  EXPECT_EQ(sink.count(ContactPhase::End, true, portal), 1);
  EXPECT_NEAR(ball->GetPosition().x, -5.0f, 1e-4f);
  EXPECT_GT(ball->GetPosition().y, -4.0f) << "kept flying from where it was put";
}

TEST(PhysicsContacts, DestroyingInAHandlerSkipsTheDeadSideAndStillEndsTheOther) {
  PhysicsTestBoard board;
  b2Fixture* block = board.addBox({0.0f, 3.0f}, {1.0f, 0.5f});
  b2Body* ball = board.addBall({0.0f, 0.0f}, {0.0f, 20.0f});
  b2Fixture* ballFixture = ball->GetFixtureList();
  RecordingSink sink;
  b2Body* blockBody = block->GetBody();
  sink.onReport = [&](const ContactReport& r) {
    // Clearing the pointer makes sure the body is destroyed only once, whatever reports follow.
    if (r.phase == ContactPhase::Begin && blockBody != nullptr) {
      board.world.destroyBody(blockBody);
      blockBody = nullptr;
    }
  };
  run(board, sink, 20);
  // The block is told first and destroys itself: the ball never hears of a contact with it.
  ASSERT_EQ(sink.reports.size(), 1u);
  EXPECT_EQ(sink.reports[0].self, block);
  EXPECT_EQ(sink.count(ContactPhase::Begin, false, ballFixture), 0);
  EXPECT_EQ(sink.count(ContactPhase::End, false, ballFixture), 0);
  EXPECT_LT(ball->GetLinearVelocity().y, 0.0f) << "the bounce itself happened in the step";
}

TEST(PhysicsContacts, DestroyedOtherStillEndsTheSurvivorsContact) {
  PhysicsTestBoard board(-9.81f);
  b2Fixture* box = board.addBox({0.0f, 0.0f}, {2.0f, 0.5f});
  b2Body* ball = board.addBall({0.0f, 0.9f}, {0.0f, 0.0f}, 1.0f);
  RecordingSink sink;
  run(board, sink, 10);
  ASSERT_EQ(sink.count(ContactPhase::Begin, false, box), 1);
  // Destroyed between steps and not in a handler; the survivor hears of it at the next step and
  // dispatch.
  board.world.destroyBody(ball);
  run(board, sink, 1);
  ASSERT_EQ(sink.count(ContactPhase::End, false, box), 1);
  // The destroyed fixture is passed as null, so a sink must not use other without checking it on
  // End.
  EXPECT_EQ(sink.reports.back().other, nullptr);
}

TEST(PhysicsContacts, LayerChangeTakesEffectOnTheNextStepAndQuery) {
  PhysicsTestBoard board;
  b2Fixture* block = board.addBox({0.0f, 3.0f}, {1.0f, 0.5f});
  b2Body* ball = board.addBall({0.0f, 0.0f}, {0.0f, 20.0f});
  RecordingSink sink;
  b2Fixture* found[4];
  const std::uint32_t blocks = layerBit(PlayfieldPhysics::kBlockLayer);
  EXPECT_EQ(board.world.queries().overlapPoint({0.0f, 3.0f}, blocks, found), 1);

  board.world.setLayer(block, PlayfieldPhysics::kInsertingBlockLayer);
  // Asked before the next step, so the change must reach queries at once.
  EXPECT_EQ(board.world.queries().overlapPoint({0.0f, 3.0f}, blocks, found), 0);
  run(board, sink, 20);
  EXPECT_TRUE(sink.reports.empty()) << "inserting blocks meet nothing";
  EXPECT_GT(ball->GetPosition().y, 4.0f);

  board.world.setLayer(block, PlayfieldPhysics::kBlockLayer);
  // Repeats the same flight, so the layer is the only difference between passing through and
  // bouncing.
  ball->SetTransform({0.0f, 0.0f}, 0.0f);
  ball->SetLinearVelocity({0.0f, 20.0f});
  run(board, sink, 20);
  EXPECT_EQ(sink.count(ContactPhase::Begin, false, block), 1);
  EXPECT_LT(ball->GetLinearVelocity().y, 0.0f);
}

TEST(PhysicsContacts, DisabledFixtureEndsItsContactsAndIsNeverFound) {
  PhysicsTestBoard board(-9.81f);
  b2Fixture* box = board.addBox({0.0f, 0.0f}, {2.0f, 0.5f});
  board.addBall({0.0f, 0.9f}, {0.0f, 0.0f}, 1.0f);
  RecordingSink sink;
  run(board, sink, 10);
  ASSERT_EQ(sink.count(ContactPhase::Begin, false, box), 1);

  board.world.setFixtureEnabled(box, false);
  b2Fixture* found[2];
  // The mask lets every layer through, so the box is missing because it is disabled and not
  // because it was filtered out.
  EXPECT_EQ(board.world.queries().overlapPoint({0.0f, 0.0f}, ~0u, found), 0);
  run(board, sink, 1);
  EXPECT_EQ(sink.count(ContactPhase::End, false, box), 1);
}

TEST(PhysicsContacts, KinematicBodyMovedByPositionPushesTheBallWithItsVelocity) {
  PhysicsTestBoard board;
  b2Fixture* paddle = board.addBox({0.0f, 0.0f}, {2.0f, 0.5f}, PlayfieldPhysics::kBlockLayer, false, b2_kinematicBody);
  b2Body* body = paddle->GetBody();
  b2Body* ball = board.addBall({0.0f, 3.0f}, {0.0f, -10.0f});
  RecordingSink sink;
  // The paddle rises 5 u/s, placed by position each step like a tweened row.
  for (int i = 1; i <= 30; ++i) {
    const b2Vec2 target(0.0f, 5.0f * kStep * static_cast<float>(i));
    // Called before each step, as one call covers one step. The target moves on by 5 * kStep each
    // time, which the body covers at 5 u/s.
    board.world.moveKinematic(body, target, 0.0f);
    board.world.step(kStep);
    board.world.dispatch(sink);
    EXPECT_NEAR(body->GetPosition().y, target.y, 1e-5f);
  }
  ASSERT_EQ(sink.count(ContactPhase::Begin, false, paddle), 1);
  // Bounciness 1 off a wall moving at 5 u/s: 10 in, 10 + 2 * 5 out.
  EXPECT_NEAR(ball->GetLinearVelocity().y, 20.0f, 0.2f);
  // Read straight after the loop's last step: the velocity used for the move does not stay on the
  // body, so it would not drift on.
  EXPECT_NEAR(body->GetLinearVelocity().y, 0.0f, 1e-6f) << "stops when no longer moved";

  const float degree = b2_pi / 180.0f;
  body->SetTransform(body->GetPosition(), 359.0f * degree);
  // From 359 to 1 degree the plain difference is -358; the short way is +2, so the body ends at
  // 361 and its angle is not wrapped back to 1.
  board.world.moveKinematic(body, body->GetPosition(), 1.0f * degree);
  board.world.step(kStep);
  EXPECT_NEAR(body->GetAngle(), 361.0f * degree, 1e-4f) << "turned the short way";
}

}  // namespace
}  // namespace carom::test
