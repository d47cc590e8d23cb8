/*
 * Steps a tween driver and checks two components that ride on it: one posts a screen shake when
 * the play crosses a trigger point, the other moves a ball to and fro. Both sit on the driver's
 * own object and are set up before the frames run. The expected values rest on the fixed frame of
 * 0.1 s.
 */
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/director/ShakeParams.h"
#include "playfield/tracks/SimpleAnimationBallWanderer.h"
#include "playfield/tracks/SimpleAnimationScreenShake.h"
#include "tests/support/TestGame.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {
namespace {

// A one-second driver stepped at 0.1 s.
class PlayfieldTracksTest : public ::testing::Test {
 public:
  PlayfieldTracksTest() : game(0.1) {
    driverObject = GameObject::create("Tween");
    driver = driverObject->addComponent<SimpleAnimator>();
  }

  TestGame game;
  GameObject* driverObject = nullptr;
  SimpleAnimator* driver = nullptr;
};

TEST_F(PlayfieldTracksTest, AScreenShakeTrackShakesOnceAsThePlayPassesItsTriggerButNeverOnASnapToTheFront) {
  auto* shake = driverObject->addComponent<SimpleAnimationScreenShake>();
  shake->shakeParamValues = {1.5f, 0.5f};
  // Off the frame grid: a strict trigger skips a frame that lands exactly on it.
  shake->rule.forwardTrigger = 0.45f;
  std::vector<ShakeParams> shakes;
  GameObject* listener = GameObject::create("Camera");
  NotificationServer::instance().addObserver(listener, "ShakeShake", [&](const std::any& payload) {
    if (const auto* params = std::any_cast<ShakeParams>(&payload)) shakes.push_back(*params);
  });
  driver->goForward(nullptr);
  // Twelve frames make 1.2 s, enough to play the one-second track to its end. The trigger at 0.45
  // is crossed between the frames at 0.4 and 0.5.
  game.step(12);
  ASSERT_EQ(shakes.size(), 1u);
  EXPECT_FLOAT_EQ(shakes[0].strength, 1.5f);
  EXPECT_FLOAT_EQ(shakes[0].duration, 0.5f);
  // The final count covers both this snap and the reverse play after it, as neither may add a
  // shake.
  driver->stopAndMoveToFront();
  driver->goReverse(nullptr);
  game.step(12);
  EXPECT_EQ(shakes.size(), 1u) << "the reverse trigger is not armed";
  NotificationServer::instance().removeObserver(listener, "ShakeShake");
}

TEST_F(PlayfieldTracksTest, AWanderingBallTurnsPastItsExtentAndStandsStillWhileGameplayIsPaused) {
  auto* director = GameObject::create("Playfield")->addComponent<PlaytimeOverseer>();
  GameObject* ball = GameObject::create("Ball");
  auto* wander = driverObject->addComponent<SimpleAnimationBallWanderer>();
  wander->targetTransform = ball->transform();
  wander->maxXExtent = 1.0f;
  // The test runs 15 frames and one play lasts ten, so without looping the driver would stop
  // before the pause is checked.
  driver->loops = true;
  driver->goForward(nullptr);
  // Speed and direction are set after the start, so that starting the play cannot replace them.
  wander->xMoveSpeed = 2.0f;
  wander->direction = 1;
  game.step(7);  // 0.2 units a frame: past the extent at 1.2, turned on the next frame
  const float turned = ball->transform()->position().x;
  // The seventh frame turns the direction but still moves outward: 7 x 0.2 = 1.4.
  EXPECT_NEAR(turned, 1.4f, 1e-4f);
  EXPECT_EQ(wander->direction, -1);
  game.step(3);
  EXPECT_LT(ball->transform()->position().x, turned) << "on its way back";

  director->pauseGamePlay(true);
  const float paused = ball->transform()->position().x;
  // Unpaused, five frames would move the ball by up to one unit, far more than the comparison
  // allows.
  game.step(5);
  EXPECT_FLOAT_EQ(ball->transform()->position().x, paused);
}

}  // namespace
}  // namespace carom
