/*
 * Fires a ball at walls in a bare physics world and checks that bounces lose no speed and leave at
 * the mirror angle. Each loop steps the world and then dispatches, since the sink learns of
 * contacts only from dispatch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/platform/physics/PhysicsTestBoard.h"

namespace carom::test {
namespace {

constexpr float kLaunchSpeed = 25.0f;

// Steps until the ball's first begin report, at most maxSteps; returns that report's step or -1.
int stepUntilBegin(PhysicsTestBoard& board, RecordingSink& sink, b2Fixture* ball, int maxSteps) {
  for (int i = 0; i < maxSteps; ++i) {
    board.world.step(kStep);
    board.world.dispatch(sink);
    if (sink.count(ContactPhase::Begin, false, ball) > 0) return i;
  }
  return -1;
}

class MirrorBounce : public ::testing::TestWithParam<float> {};

TEST_P(MirrorBounce, ReflectsOffABoxFaceWithTheMirrorAngle) {
  PhysicsTestBoard board;
  board.addBox({6.0f, 0.0f}, {1.0f, 40.0f});
  b2Body* ball = board.addBall({0.0f, 0.0f}, kLaunchSpeed * heading(GetParam()));
  RecordingSink sink;
  ASSERT_GE(stepUntilBegin(board, sink, ball->GetFixtureList(), 50), 0);
  // One more step, so the velocity read belongs to the flight away from the face.
  board.world.step(kStep);

  const b2Vec2 after = ball->GetLinearVelocity();
  // The face is vertical, so only the x part flips: a heading of 45 degrees comes back as 135.
  const b2Vec2 mirror = heading(180.0f - GetParam());
  // Cross over dot gives the signed angle between the two directions, with no jump where headings
  // wrap round.
  const float offDegrees = std::atan2(b2Cross(mirror, after), b2Dot(mirror, after)) * 180.0f / b2_pi;
  EXPECT_NEAR(offDegrees, 0.0f, 0.1f);
  EXPECT_NEAR(after.Length(), kLaunchSpeed, 0.01f * kLaunchSpeed);
}

INSTANTIATE_TEST_SUITE_P(Angles, MirrorBounce, ::testing::Values(-60.0f, -25.0f, 0.0f, 10.0f, 45.0f, 75.0f));

TEST(PhysicsBounce, TenWallBouncesKeepTheLaunchSpeed) {
  PhysicsTestBoard board;
  board.addWalls();
  b2Body* ball = board.addBall({0.0f, -8.0f}, kLaunchSpeed * heading(63.0f));
  RecordingSink sink;
  int bounces = 0;
  sink.onReport = [&](const ContactReport& r) {
    // A contact is reported to both fixtures; keeping the ball's side counts each bounce once.
    if (r.self != ball->GetFixtureList() || r.phase != ContactPhase::Begin) return;
    ++bounces;
  };
  for (int i = 0; i < 2000 && bounces < 10; ++i) {
    board.world.step(kStep);
    board.world.dispatch(sink);
    // Compared with the launch speed and not the previous step, so small losses would add up over
    // the bounces and pass the 1% limit.
    EXPECT_NEAR(ball->GetLinearVelocity().Length(), kLaunchSpeed, 0.01f * kLaunchSpeed) << "step " << i;
  }
  EXPECT_EQ(bounces, 10);
}

}  // namespace
}  // namespace carom::test
