/*
 * Drives a follow ball through its firework, its crouch and hop, and its moves to a tracked point,
 * and checks where the transform ends up or which loops and sounds were started. A test builds its
 * balls through the fixture, calls the ball's methods and steps the game where a movement has to
 * run its course. Several tests interrupt one movement with another call and check what is left of
 * the first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "playfield/balls/FollowBall.h"
#include "tests/playfield/balls/BallField.h"

namespace carom::test {
namespace {

class FollowBallTest : public BallField {
 protected:
  // The ball gets the two child transforms it works with, scalar and fireworkEndPoint, before a
  // test calls anything on it. Both hang below the ball, so the end point's local position is an
  // offset from the ball.
  FollowBall* followBall(float x) {
    GameObject* object = GameObject::create("follow ball");
    object->transform()->setPosition({x, kLauncherY, 0.0f});
    auto* ball = object->addComponent<FollowBall>();
    GameObject* scalar = GameObject::create("scalar", object->transform());
    ball->scalar = scalar->transform();
    ball->fireworkEndPoint = GameObject::create("end point", object->transform())->transform();
    return ball;
  }
};

TEST_F(FollowBallTest, AFireworkFliesNoFartherThanTheScreenEdgeAllows) {
  const struct {
    float x;
    float left;
    float right;
  } cases[] = {{5.0f, -6.5f, 3.0f}, {-7.0f, -1.0f, 6.5f}, {0.0f, -6.5f, 6.5f}};
  // The limits are offsets from the ball: 6.5 to either side, cut so that the ball stays within 8
  // of the centre. At x = 5 the right limit is 8 - 5 = 3 and the left one stays -6.5; at x = -7
  // the left one is -8 + 7 = -1.
  for (const auto& c : cases) {
    FollowBall* ball = followBall(c.x);
    ball->fireWorks(0.5f, 8.0f);
    EXPECT_FLOAT_EQ(ball->leftDist, c.left) << c.x;
    EXPECT_FLOAT_EQ(ball->rightDist, c.right) << c.x;
    const Vector3 end = ball->fireworkEndPoint->localPosition();
    EXPECT_GE(end.x, c.left);
    EXPECT_LE(end.x, c.right);
    EXPECT_GE(end.y, 8.0f);
    EXPECT_LE(end.y, 20.0f);
  }
  test.step(30);
  EXPECT_EQ(soundCount("EVENT_LevelComplete_BallLaunch"), 3) << "launched after the delay, no success panel up";
  test.step(60);
  EXPECT_EQ(soundCount("EVENT_LevelComplete_BallExplode"), 3);
}

TEST_F(FollowBallTest, CrouchingSwapsTheGroundLoopsAndASecondCrouchChangesNothing) {
  FollowBall* ball = followBall(0.0f);
  ball->resetHopAnimation();
  EXPECT_TRUE(loops.isLooping("EVENT_Ball_Ground_Idle"));
  EXPECT_FLOAT_EQ(ball->hopSpeed(), 2.0f);

  ball->prepForThrow(true);
  EXPECT_TRUE(ball->isPreppedForThrow());
  EXPECT_FLOAT_EQ(ball->hopSpeed(), 8.0f);
  EXPECT_FALSE(loops.isLooping("EVENT_Ball_Ground_Idle"));
  EXPECT_TRUE(loops.isLooping("EVENT_Ball_Ground_PrepThrow"));
  // isLooping would look the same after a restart, so the number of loops started is compared
  // instead.
  const auto startedBefore = loops.started.size();
  ball->prepForThrow(true);
  EXPECT_EQ(loops.started.size(), startedBefore) << "already crouched: the crouch does not restart";

  ball->prepForThrow(false);
  EXPECT_TRUE(loops.isLooping("EVENT_Ball_Ground_Idle"));
  EXPECT_FALSE(loops.isLooping("EVENT_Ball_Ground_PrepThrow"));

  ball->ballType = BallType::super;
  ball->resetHopAnimation();
  EXPECT_FLOAT_EQ(ball->hopDuration(), 2.0f) << "a super ball hops at half the pace";
}

// resetHopAnimation ends two movements in different ways: a tumbling ball stays where it is, while
// a firework goes back to where it started and its end point returns to zero.
TEST_F(FollowBallTest, TheIdleHopStopsATumbleWhereItIsAndBringsAFireworkBack) {
  FollowBall* dying = followBall(1.0f);
  dying->removeFollowBallsOnDeath();
  test.step(10);
  dying->resetHopAnimation();
  const Vector3 stopped = dying->transform()->localPosition();
  test.step(60);
  EXPECT_EQ(dying->transform()->localPosition(), stopped);

  FollowBall* firework = followBall(-1.0f);
  const Vector3 start = firework->transform()->localPosition();
  firework->fireWorks(0.0f, 8.0f);
  test.step(10);
  ASSERT_NE(firework->transform()->localPosition(), start);
  firework->resetHopAnimation();
  test.step(60);
  EXPECT_EQ(firework->transform()->localPosition(), start);
  EXPECT_EQ(firework->fireworkEndPoint->localPosition(), Vector3{});
}

TEST_F(FollowBallTest, GettingToItsPlaceEndsExactlyOnTheTrackedPointPlusTheOffset) {
  FollowBall* ball = followBall(0.0f);
  Transform* spot = GameObject::create("spot")->transform();
  spot->setLocalPosition({3.0f, 1.0f, 0.0f});
  ball->getTo(*spot, {0.5f, 0.0f, 0.0f});
  spot->setLocalPosition({4.0f, 1.0f, 0.0f});  // the target is re-read while moving
  test.step(20);
  // The target moved from 3 to 4 after the call, so the end is 4 + 0.5 = 4.5 and not 3.5.
  EXPECT_FLOAT_EQ(ball->transform()->localPosition().x, 4.5f);
  EXPECT_FLOAT_EQ(ball->transform()->localPosition().y, 1.0f);
  ball->savePosition();
  ball->transform()->setPosition({-2.0f, 7.0f, 0.0f});
  ball->returnToSavedPosition();
  EXPECT_FLOAT_EQ(ball->transform()->position().x, 4.5f);
  EXPECT_FLOAT_EQ(ball->transform()->position().y, 7.0f) << "only x comes back";
}

// The second getTo takes over from the first while that is under way. The ball ends at -2 + 0.25 =
// -1.75 and, once there, no longer follows the point.
TEST_F(FollowBallTest, GettingToANewPlaceMidwayEndsAtTheNewPlace) {
  FollowBall* ball = followBall(0.0f);
  Transform* first = GameObject::create("first")->transform();
  Transform* second = GameObject::create("second")->transform();
  first->setLocalPosition({3.0f, 1.0f, 0.0f});
  second->setLocalPosition({-2.0f, 2.0f, 0.0f});
  ball->getTo(*first, {});
  test.step(4);
  ball->getTo(*second, {0.25f, 0.0f, 0.0f});
  test.step(20);
  EXPECT_EQ(ball->transform()->localPosition(), (Vector3{-1.75f, 2.0f, 0.0f}));
  second->setLocalPosition({5.0f, 5.0f, 0.0f});
  test.step(20);
  EXPECT_EQ(ball->transform()->localPosition(), (Vector3{-1.75f, 2.0f, 0.0f})) << "done tweens stay done";
}

TEST_F(FollowBallTest, BallsMovingTogetherMoveEachFrameAsEachWouldAlone) {
  Transform* spot = GameObject::create("spot")->transform();
  spot->setLocalPosition({3.0f, 1.0f, 0.0f});
  std::vector<FollowBall*> together;
  std::vector<FollowBall*> alone;
  for (const float x : {-2.0f, 0.5f, 4.0f}) {
    // Each pair starts at the same x, so a difference between the two can come only from sharing
    // the Move.
    together.push_back(followBall(x));
    alone.push_back(followBall(x));
  }
  const auto aim = [&](float spacing) {
    // One Move serves the whole group, with the offset given per ball; the twins get a movement of
    // their own from the other getTo.
    const auto move = std::make_shared<FollowBall::Move>(*spot);
    for (std::size_t i = 0; i < together.size(); ++i) {
      const Vector3 offset{spacing * static_cast<float>(i), 0.0f, 0.0f};
      together[i]->getTo(move, offset);
      alone[i]->getTo(*spot, offset);
    }
  };
  const auto expectAlike = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      test.step();
      for (std::size_t i = 0; i < together.size(); ++i) {
        ASSERT_EQ(together[i]->transform()->localPosition(), alone[i]->transform()->localPosition())
            << "frame " << frame << ", ball " << i;
      }
    }
  };
  aim(0.8f);
  expectAlike(5);
  const float startX = -2.0f;
  const float midwayX = together[0]->transform()->localPosition().x;
  EXPECT_TRUE(midwayX > startX && midwayX < 3.0f) << "on its way: " << midwayX;
  // Re-aimed midway, as a launch re-aims the line, and the tracked point moves.
  aim(0.5f);
  spot->setLocalPosition({2.0f, 1.5f, 0.0f});
  expectAlike(20);
  // Ball 2 has the offset 2 * 0.5 = 1, and the point was moved to x = 2 after the aim: 2 + 1 = 3.
  EXPECT_EQ(together[2]->transform()->localPosition(), (Vector3{3.0f, 1.5f, 0.0f}));
}

}  // namespace
}  // namespace carom::test
