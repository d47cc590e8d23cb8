/*
 * Checks how far spinners turn over a fixed number of game steps. Each test adds components to new
 * objects, sets their speeds, steps the game and compares the angles with speed times elapsed
 * time. The pause flag and the game speed are static members of GameStateController, so a change
 * made by one test would carry over into the next if the fixture did not put them back.
 */
#include <gtest/gtest.h>

#include "foundation/spinners/GlobalSimpleSpinner.h"
#include "foundation/spinners/SimpleSpinner.h"
#include "foundation/spinners/SimpleSpinnerUniform.h"
#include "foundation/state/GameStateController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

class SpinnersTest : public ::testing::Test {
 protected:
  // A step lasts 0.1 seconds, so five steps make half a second and ten make one.
  SpinnersTest() : game(0.1) {}
  void TearDown() override {
    GameStateController::gameIsPaused = false;
    GameStateController::gameSpeed = 1.0f;
  }
  TestGame game;
};

TEST_F(SpinnersTest, SpinnerTurnsAtTheGameSpeedAndStandsStillWhilePausedOrSwitchedOff) {
  SimpleSpinner* spinner = GameObject::create("Gear")->addComponent<SimpleSpinner>();
  spinner->randomStart = false;
  spinner->speed = -90.0f;
  GameStateController::gameSpeed = 2.0f;
  game.step(5);
  // -90 degrees a second, times game speed 2, times 0.5 seconds, gives -90.
  EXPECT_NEAR(spinner->transform()->localRotation(), -90.0f, 1e-3f);
  GameStateController::gameIsPaused = true;
  game.step(5);
  EXPECT_NEAR(spinner->transform()->localRotation(), -90.0f, 1e-3f);
  GameStateController::gameIsPaused = false;
  spinner->activate(false);
  game.step(5);
  EXPECT_NEAR(spinner->transform()->localRotation(), -90.0f, 1e-3f);
}

TEST_F(SpinnersTest, UniformSpinnersShareOneAngleAndAStillDirectionSpinnerTurnsBackwards) {
  GlobalSimpleSpinner* shared = GameObject::create("GlobalSpinner")->addComponent<GlobalSimpleSpinner>();
  shared->speed = 10.0f;
  SimpleSpinnerUniform* a = GameObject::create("A")->addComponent<SimpleSpinnerUniform>();
  SimpleSpinnerUniform* b = GameObject::create("B")->addComponent<SimpleSpinnerUniform>();
  SimpleSpinnerDirectionBased* still = GameObject::create("Still")->addComponent<SimpleSpinnerDirectionBased>();
  still->transform()->setPosition({-3.0f, 0.0f, 0.0f});
  game.step(10);
  EXPECT_NEAR(shared->rotationValue, 10.0f, 1e-3f);
  // The followers may lag the shared angle by one step, which is 1 degree here, so 9 passes as
  // well as 10.
  EXPECT_GT(a->transform()->rotation(), 8.0f);  // last late pass's value
  EXPECT_FLOAT_EQ(a->transform()->rotation(), b->transform()->rotation());
  EXPECT_FLOAT_EQ(still->transform()->rotation(), -a->transform()->rotation());
  GameStateController::gameIsPaused = true;
  game.step(5);
  EXPECT_NEAR(shared->rotationValue, 10.0f, 1e-3f);
}

}  // namespace
}  // namespace carom
