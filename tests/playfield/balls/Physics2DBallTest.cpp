/*
 * Checks the rules a launched ball keeps in flight: its speed band, damage, gravity, pause,
 * capture, and what happens after many bounces. A test launches a ball, forces a position,
 * velocity or bounce count on it where the rule needs one, and steps the game if the rule acts
 * over time. Results are read from the ball and its body, from the recorded rogues and sounds, or
 * from a board that a test puts in by way of its own director.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/logging/KDebug.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/MeshRenderer.h"
#include "playfield/balls/BallBoard.h"
#include "playfield/balls/SuperWumbleHitFlash.h"
#include "playfield/balls/WumbleBallEffects.h"
#include "tests/playfield/balls/BallField.h"

namespace carom::test {
namespace {

// A board whose cells are whole units; occupied cells are listed.
class FakeBoard : public BallBoard {
 public:
  float blockSize() const override { return 2.55f; }
  int rowsInPlayfield() const override { return 8; }
  // The position is ignored: the answer is whatever cell the test has set, so a test picks the
  // cell without moving the ball.
  BoardCell cellAt(Vector2) const override { return cell; }
  bool hasBlockAt(BoardCell c) const override { return occupied.contains({c.row, c.column}); }
  void insertRandomizerAt(BoardCell c) override { inserted.push_back(c); }
  BoardCell cell{3, 1};
  std::set<std::pair<int, int>> occupied;
  std::vector<BoardCell> inserted;
};

class BoardDirector : public RecordingDirector {
 public:
  BallBoard* board() override { return &fake; }
  FakeBoard fake;
};

class Physics2DBallTest : public BallField {
 protected:
  float speedOf(Physics2DBall* ball) const { return ball->body()->velocity().magnitude(); }
};

TEST_F(Physics2DBallTest, RogueBallsAreJudgedByTheAbsoluteSumOfTheirCoordinates) {
  struct Case {
    Vector2 at;
    bool rogue;
  };
  // The two coordinates are added before the sign is dropped: 20 + 11 = 31 and -16 - 15 = -31 are
  // both rogue, while 25 - 25 = 0 is not, however far out the ball is.
  for (const Case& c : {Case{{20.0f, 11.0f}, true}, Case{{25.0f, -25.0f}, false}, Case{{-16.0f, -15.0f}, true},
                        Case{{0.0f, 0.0f}, false}}) {
    Physics2DBall* ball = launchedBall({0.0f, 0.0f}, {0.0f, 1.0f});
    ball->body()->setPosition(c.at);
    ball->body()->setVelocity({0.0f, 0.0f});
    const int before = director.rogues;
    test.step(2);
    EXPECT_EQ(director.rogues > before, c.rogue) << c.at.x << ", " << c.at.y;
    launcher->pullBackAllBallsImmediately();
  }
}

TEST_F(Physics2DBallTest, SpeedIsHeldWithinItsBandAndRaisedOnceAfterSixSeconds) {
  Physics2DBall* ball = launchedBall({0.0f, 0.0f}, {1.0f, 0.2f});
  test.step(2);
  // The launch speed here is 25, so the band runs from 0.8 * 25 = 20 to 2 * 25 = 50. A speed of 10
  // goes back to 25 rather than to the floor, while 60 is cut to the cap.
  ball->body()->setVelocity({10.0f, 0.0f});
  test.step(2);
  EXPECT_NEAR(speedOf(ball), 25.0f, 0.1f) << "below 0.8x the launch speed it is restored";
  ball->body()->setVelocity({60.0f, 0.0f});
  test.step(2);
  EXPECT_NEAR(speedOf(ball), 50.0f, 0.1f) << "capped at 2x";
  // About 25.02, inside the band, so the rise to 1.2 * 25 = 30 comes from the acceleration and not
  // from the band.
  ball->body()->setVelocity({25.0f, 1.0f});

  ASSERT_TRUE(test.stepUntil([&] { return ball->hasAccelerated(); }, 60 * 7));
  EXPECT_NEAR(Time::time(), 6.0, 0.1);
  test.step(2);
  EXPECT_NEAR(speedOf(ball), 30.0f, 0.3f);
  ball->body()->setVelocity({5.0f, 0.0f});
  test.step(2);
  EXPECT_NEAR(speedOf(ball), 30.0f, 0.1f) << "after the acceleration the floor is 1.2x";
  test.step(120);
  EXPECT_EQ(soundCount("EVENT_Ball_Accelerate"), 1);
}

TEST_F(Physics2DBallTest, DamageIsTheKindPlusOnePerPowerUp) {
  Physics2DBall* superBall = launchedBall({0.0f, 0.0f}, {0.0f, 1.0f}, BallType::super);
  EXPECT_EQ(superBall->damageAmount(), 2);
  Physics2DBall* ball = launchedBall({0.0f, 0.0f}, {0.0f, 1.0f});
  ball->powerup += 2;
  EXPECT_EQ(ball->damageAmount(), 3);
}

TEST_F(Physics2DBallTest, EveryFiftiethBounceTriesARandomizerInAnEmptyCellOnTheBoard) {
  BoardDirector boardDirector;
  launcher->setDirector(&boardDirector);
  FakeBoard& board = boardDirector.fake;
  Physics2DBall* ball = launchedBall({0.0f, 0.0f}, {0.0f, 1.0f});
  ball->body()->setVelocity({0.0f, 0.0f});
  ball->setBounceCount(49);
  // The count goes from 49 to 50, a multiple of fifty, and the frames after it leave time for the
  // insertion.
  ball->setBounceCount(50);
  test.step(40);
  ASSERT_EQ(board.inserted.size(), 1u);

  board.occupied.insert({3, 1});
  ball->setBounceCount(100);
  test.step(40);
  EXPECT_EQ(board.inserted.size(), 1u) << "an occupied cell gets none";

  // The nearest cell may be the spawn row or the character's area: no insertion there.
  for (BoardCell outside : {BoardCell{0, 1}, BoardCell{9, 1}, BoardCell{3, 4}}) {
    // Row 9 lies past the board's 8 rows, and the third cell has a good row, 3, but column 4. The
    // number of insertions stays at the one from the 50th bounce.
    board.cell = outside;
    ball->setBounceCount(150);
    test.step(40);
  }
  EXPECT_EQ(board.inserted.size(), 1u);
}

TEST_F(Physics2DBallTest, FromTheSixHundredthBounceABallThatStaysPutIsReturned) {
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  Physics2DBall* ball = launchedBall({0.0f, 0.0f}, {0.0f, 1.0f});
  ball->setBounceCount(599);
  // No frame runs between these calls, so the ball has not moved since the 600th bounce stored its
  // position, and the 601st finds it less than a block size away.
  ball->setBounceCount(600);
  EXPECT_EQ(director.rogues, 0) << "the 600th only stores its position";
  ball->setBounceCount(601);
  EXPECT_EQ(director.rogues, 1);
  EXPECT_TRUE(test.log().contains("wumble travelled less than a block size"));
}

TEST_F(Physics2DBallTest, PauseStopsTheBallAndResumeGivesItsVelocityBack) {
  Physics2DBall* ball = launchedBall({0.0f, 0.0f}, {1.0f, 1.0f});
  test.step(2);
  const Vector2 before = ball->body()->velocity();
  NotificationServer::instance().postNotification("GameplayShouldPause", true);
  test.step(10);
  EXPECT_EQ(ball->body()->velocity(), Vector2(0.0f, 0.0f));
  NotificationServer::instance().postNotification("GameplayShouldPause", false);
  EXPECT_EQ(ball->body()->velocity(), before);
}

TEST_F(Physics2DBallTest, ARepeatedPauseOrAResumeWithoutOneKeepsTheFlight) {
  Physics2DBall* ball = launchedBall({0.0f, 0.0f}, {1.0f, 1.0f});
  test.step(2);
  const Vector2 before = ball->body()->velocity();
  auto& server = NotificationServer::instance();
  server.postNotification("GameplayShouldPause", false);
  EXPECT_EQ(ball->body()->velocity(), before) << "a resume while flying changes nothing";
  server.postNotification("GameplayShouldPause", true);
  // At this second pause the body's velocity is already zero; storing it again would leave the
  // ball standing after the resume.
  server.postNotification("GameplayShouldPause", true);
  server.postNotification("GameplayShouldPause", false);
  EXPECT_EQ(ball->body()->velocity(), before) << "the second pause keeps the first one's velocity";
}

TEST_F(Physics2DBallTest, GravityIsNudgedAfterTwoLevelSecondsAndRaisedOnlyForAFreeBall) {
  // Flat between the walls: no vertical movement at all.
  Physics2DBall* ball = launchedBall({0.0f, 0.0f}, {0.0f, 1.0f});
  // Launched again, straight sideways, because the first launch went upwards and vertical movement
  // would hold off the nudge.
  ball->launchFrom({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f}, launcher->launchVelocity, launcher);
  const double launched = Time::time();
  auto gravity = [&] { return ball->body()->gravityScale(); };
  ASSERT_TRUE(test.stepUntil([&] { return Time::time() - launched >= 1.9; }, 200));
  EXPECT_FLOAT_EQ(gravity(), 0.0f);
  ASSERT_TRUE(test.stepUntil([&] { return Time::time() - launched >= 2.1; }, 20));
  EXPECT_FLOAT_EQ(gravity(), 0.02f) << "two seconds without vertical movement";

  auto& server = NotificationServer::instance();
  server.postNotification("BallsShouldIncreaseGravity");
  EXPECT_NEAR(gravity(), 0.04f, 1e-6f);
  server.postNotification("GameplayShouldPause", true);
  server.postNotification("BallsShouldIncreaseGravity");
  server.postNotification("GameplayShouldPause", false);
  EXPECT_NEAR(gravity(), 0.04f, 1e-6f) << "not while paused";
  launcher->screenClearReset();
  EXPECT_NEAR(gravity(), 6.04f, 1e-5f) << "the pull-back after a screen clear";

  ball->captured({0.0f, 5.0f, 0.0f}, BlockType::ooze);
  server.postNotification("BallsShouldIncreaseGravity");
  EXPECT_NEAR(gravity(), 6.04f, 1e-5f) << "not while drifting to its captor";
  ball->uncapture(0.1f, BlockType::ooze);
  test.step(10);
  launcher->screenClearReset();
  EXPECT_FLOAT_EQ(gravity(), 2.0f) << "a falling ball is left alone";
}

TEST_F(Physics2DBallTest, ReleaseGravityFollowsTheDelay) {
  for (const auto& [delay, gravity] : {std::pair{0.3f, 6.0f}, {0.1f, 2.0f}}) {
    Physics2DBall* ball = launchedBall({0.0f, 0.0f}, {0.0f, 1.0f});
    ball->captured({0.0f, 2.0f, 0.0f}, BlockType::ooze);
    ball->uncapture(delay, BlockType::ooze);
    test.step(30);
    EXPECT_FLOAT_EQ(ball->body()->gravityScale(), gravity) << delay;
    launcher->pullBackAllBallsImmediately();
  }
}

TEST_F(Physics2DBallTest, ChargesGrowTheTrailOnlyForTheFirstEight) {
  Physics2DBall* ball = launchedBall({0.0f, 0.0f}, {0.0f, 1.0f});
  auto* effects = ball->gameObject()->getComponent<WumbleBallEffects>();
  for (int i = 0; i < 10; ++i) ball->startPowerupEffect();
  // Ten charges add ten to the emission rate, while the trail gains 0.1 for each of the first
  // eight and stops at 0.8 above its base.
  EXPECT_FLOAT_EQ(effects->powerUpParticleEffect.emissionRate, effects->baseEmissionCount + 10.0f);
  EXPECT_FLOAT_EQ(effects->electricTrail.startSize, effects->baseElectricTrailSize + 8 * 0.1f);
  EXPECT_TRUE(effects->secondayPowerUpParticleEffect.shown);
  launcher->pullBackAllBallsImmediately();
  // effects is still the component taken from the first ball: after the pull-back and a new launch
  // it must show no charge from the last flight.
  launchedBall({0.0f, 0.0f}, {0.0f, 1.0f});
  EXPECT_EQ(effects->electricChargeCount(), 0);
  EXPECT_FALSE(effects->powerUpParticleEffect.shown);
}

TEST_F(Physics2DBallTest, TheSuperBallsFlashFadesOutOverAFifthOfASecond) {
  GameObject* mesh = GameObject::create("super ball mesh");
  auto* renderer = mesh->addComponent<MeshRenderer>();
  auto* flash = mesh->addComponent<SuperWumbleHitFlash>();
  flash->superWUmbleHitFlash();
  EXPECT_FLOAT_EQ(renderer->material().getFloat("_Strength", -1.0f), 1.0f);
  test.step(15);
  EXPECT_FLOAT_EQ(renderer->material().getFloat("_Strength", -1.0f), 0.0f);
  // Without a MeshRenderer the call has nothing to flash and must simply return.
  GameObject::create("no mesh")->addComponent<SuperWumbleHitFlash>()->superWUmbleHitFlash();
}

}  // namespace
}  // namespace carom::test
