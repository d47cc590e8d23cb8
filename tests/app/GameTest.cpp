/*
 * Checks the game loop from outside: how frames advance the clocks, how quitting is refused or
 * carried out, what start-up logs and what device preferences keep across a restart. Most tests
 * drive a TestGame by explicit steps, so time moves only when a test asks. The restart test builds
 * two Game objects in turn over one folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/device/Preferences.h"
#include "tests/support/LifecycleRecorder.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

TEST(Game, HeadlessFramesAreFixedStepsAndFixedUpdatesFollowTheScaledClock) {
  TestGame test;
  int fixedSteps = 0;
  class FixedCounter : public Component {
   public:
    explicit FixedCounter(int& n) : n_(n) {}

   protected:
    void fixedUpdate() override { ++n_; }

   private:
    int& n_;
  };
  GameObject::create("counter")->addComponent<FixedCounter>(fixedSteps);
  test.step(60);
  EXPECT_EQ(Time::frameCount(), 60);
  EXPECT_NEAR(Time::time(), 1.0, 1e-9);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60);
  EXPECT_EQ(fixedSteps, 50) << "one second holds fifty steps of 0.02 s";

  // At scale 4 the next 60 frames add one unscaled second but four scaled ones: 200 more fixed
  // steps on top of 50, and a clock of 1 + 4 = 5.
  Time::setTimeScale(4);
  test.step(60);
  EXPECT_EQ(fixedSteps, 250);
  EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-9);
  EXPECT_NEAR(Time::time(), 5.0, 1e-9);
}

// Two steps of 0.5 s must add up to a full second; any cap on the frame length would leave the
// clock short.
TEST(Game, ALongHeadlessFrameStepIsNotCutShort) {
  TestGame test(0.5);
  test.step(2);
  EXPECT_NEAR(Time::time(), 1.0, 1e-9);
}

TEST(Game, AQuitHandlerMayRefuseElseQuitEndsTheGameAfterOnApplicationQuit) {
  std::vector<std::string> calls;
  TestGame test;
  GameObject::create("c")->addComponent<LifecycleRecorder>(calls, "c");
  bool allow = false;
  int quittingRaised = 0;
  // The handler captures the flag by reference, so changing it later changes the answer to the
  // next quit request.
  Application::addWantsToQuit([&] { return allow; });
  Application::quitting().connect([&] { ++quittingRaised; });

  // The request is followed by a step before the result is read. The refused attempt must not
  // raise quitting either, since the count is expected to be 1 after both attempts.
  Application::quit();
  test.step();
  EXPECT_FALSE(test.game().finished());

  allow = true;
  Application::quit();
  test.step();
  EXPECT_TRUE(test.game().finished());
  EXPECT_TRUE(Application::isQuitting());
  EXPECT_EQ(quittingRaised, 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "c.quit"), 1);
  const long frames = test.game().framesRun();
  test.step();
  EXPECT_EQ(test.game().framesRun(), frames) << "a finished game runs no more frames";
}

TEST(Game, BootsTheStartUpSceneAndLogsToTheDataFolder) {
  TestGame test;
  ASSERT_TRUE(test.boot());
  test.step();
  EXPECT_TRUE(test.log().contains("[Startup] start-up scene running"));
  // Read while the game is still alive, so the line must already have reached the disk without
  // waiting for shutdown.
  std::ifstream file(test.dataFolder() / "carom.log");
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("[Startup] start-up scene running"), std::string::npos);
}

TEST(Game, DevicePreferencesSetDuringAGameAreThereAfterARestart) {
  char pattern[] = "/tmp/carom-restart-XXXXXX";
  // mkdtemp() writes the finished name into the array, which is why the pattern is a writable
  // buffer.
  ASSERT_NE(mkdtemp(pattern), nullptr);
  GameOptions options;
  options.dataFolder = pattern;
  {
    Game game(options);
    game.step();
    Preferences::device().setInt("KLD_shake_is_on", 1);
  }
  // Drops the preferences held in memory, so the second game has to get the value from the data
  // folder.
  Preferences::discardDevice();
  {
    Game game(options);
    EXPECT_EQ(Preferences::device().getInt("KLD_shake_is_on"), 1);
  }
  Preferences::discardDevice();
  std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace carom
