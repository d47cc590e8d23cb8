/*
 * Runs one whole throw on a bare playfield, from the drag that aims it to the return of the last
 * ball, with no level and no boot. The fixture installs the systems, sets the aiming values and
 * builds the scene, then counts the launcher's turnDidComplete notifications. The test readies the
 * launcher with five balls, opens drag input, injects a pull in screen coordinates and steps
 * frames until the count reaches one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/GameSystems.h"
#include "app/PlayfieldScene.h"
#include "engine/config/EnvironmentController.h"
#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Presentation.h"
#include "playfield/aim/DragInput.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/balls/Physics2DBall.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

// The playfield's scene objects alone, with the game's systems, aimed through injected pointer input.
class PlayfieldSceneTest : public ::testing::Test {
 protected:
  PlayfieldSceneTest() {
    Presentation::install(test.game());
    installGameSystems(test.game());
    for (const auto& [key, value] : kAimKeys) EnvironmentController::instance().addEnvironmentValueForKey(value, key);
    buildPlayfieldScene();
    launcher = findObjectOfType<BallLauncher>();
    NotificationServer::instance().addObserver(launcher->gameObject(), "turnDidComplete",
                                               NotificationServer::SimpleAction([this] { ++turnsCompleted; }));
  }
  // The environment controller is shared by the whole process, so values left in it would reach
  // the tests that run after this one. Adding nullopt for a key takes the override back.
  ~PlayfieldSceneTest() override {
    for (const auto& [key, value] : kAimKeys)
      EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, key);
  }

  static Vector2 screenOf(Vector3 world) {
    const Vector3 screen = Camera::main()->worldToScreenPoint(world);
    return {screen.x, screen.y};
  }

  static constexpr std::pair<const char*, const char*> kAimKeys[] = {
      {"max aiming arrow angle", "79"}, {"max aiming buffer angle", "5"}, {"low frequency drag value", "0.5"}};

  TestGame test;
  BallLauncher* launcher = nullptr;
  int turnsCompleted = 0;
};

TEST_F(PlayfieldSceneTest, APullOverTheFieldLaunchesAVolleyThatComesBackToTheLowerEdge) {
  // No level runs: the launcher hands its turns to the neutral director.
  launcher->setDirector(nullptr);
  launcher->bootstrap();
  launcher->resetLevel(5);
  test.step();
  DragInput::tryEnableDragInput(true);
  ASSERT_TRUE(DragInput::isActiveAndWaitingForDragInput());

  // Pulled down and to the right from over the blocks' field: a slingshot throw up and to the left.
  // The pull's angle is measured from one unit above the press.
  const Vector3 press{2.0f, 2.0f, 0.0f};
  // Seen from (0, 1) above the press, the pull ends at (3.5, -2.5 - 1) = (3.5, -3.5). The throw
  // goes the opposite way, (-3.5, 3.5), which is the 45 degrees expected below.
  const Vector3 pull{3.5f, -2.5f, 0.0f};
  InputSystem::current()->injectDrag(screenOf(press), screenOf(press + pull), 12);
  ASSERT_TRUE(test.stepUntil([&] { return launcher->waitingForBalls(); }, 30)) << "the release starts the throw";
  EXPECT_NEAR(launcher->destinationLaunchAngle(), 45.0f, 3.0f);
  EXPECT_FALSE(DragInput::isActiveAndWaitingForDragInput()) << "no aiming while the balls are out";

  ASSERT_TRUE(test.stepUntil([&] { return turnsCompleted == 1; }, 60 * 30)) << "the volley never came back";
  EXPECT_EQ(launcher->ballsLaunched(), 5);
  EXPECT_EQ(launcher->returnCount(), 5);
  EXPECT_TRUE(launcher->launchedBalls().empty());
  // The true makes the search include inactive objects; without it the pooled balls would not be
  // found and the loop would check nothing.
  for (Physics2DBall* ball : findObjectsOfType<Physics2DBall>(true)) {
    EXPECT_FALSE(ball->gameObject()->activeSelf()) << "every ball is back in the pool";
  }
  EXPECT_TRUE(DragInput::isActiveAndWaitingForDragInput()) << "the next throw may be aimed";
}

}  // namespace
}  // namespace carom
