/*
 * Drives the aiming path with injected pointer events in a running level and checks the line, its
 * arrow head and the first contact. The checks follow one drag in order: hidden before the press,
 * shown during the pull, hidden after the release.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Objects.h"
#include "platform/input/InputSystem.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderSystem.h"
#include "playfield/aim/BallPathNode.h"
#include "playfield/aim/DottedArrowPointer.h"
#include "playfield/aim/DragInput.h"
#include "tests/app/PlayableGame.h"

namespace carom {
namespace {

using AimPathInGameTest = PlayableGame;

// Level 1 started from the map: while the finger pulls, the path shows from the launcher to its
// first contact; letting go throws and hides it.
TEST_F(AimPathInGameTest, WhileThePlayerPullsThePathShowsAndTheThrowHidesIt) {
  ASSERT_TRUE(bootIntoLevel());
  ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 30));
  DottedArrowPointer* pointer = findObjectOfType<DottedArrowPointer>(true);
  ASSERT_NE(pointer, nullptr);
  BallPathNode& root = *pointer->megascopeRootNode;
  EXPECT_FALSE(root.updateDisplay);
  ASSERT_TRUE(pointer->pointerNode);
  EXPECT_FALSE(pointer->pointerNode->activeSelf()) << "the path takes the place of the launcher's plain arrow";

  // Both points are chosen in the playfield and converted to screen positions, which is what the
  // input system takes.
  const Vector2 press = screenOf({0.0f, 0.0f, 0.0f});
  const Vector2 pull = screenOf({2.5f, -5.0f, 0.0f});
  InputSystem& input = *InputSystem::current();
  input.injectPointerDown(press);
  test.step();
  // Six moves at 1/6, 2/6 and so on, with a step after each so the game sees a continuing drag;
  // the last, 6/6, lands on pull itself.
  for (int i = 1; i <= 6; ++i) {
    input.injectPointerMove(press + (pull - press) * (static_cast<float>(i) / 6.0f));
    test.step();
  }
  test.step(2);
  EXPECT_TRUE(root.updateDisplay);
  EXPECT_TRUE(root.theLine->enabled());
  EXPECT_TRUE(root.arrowHead->gameObject()->activeInHierarchy());
  ASSERT_NE(root.hit().collider, nullptr);
  EXPECT_LT(root.hit().centroid.x, -0.5f) << "a pull down and right aims up and left";
  // Captured before the pointer goes up, since the release hides the path. A second copy is kept
  // only when the environment variable names a folder.
  RenderSystem::current()->saveCapture(test.dataFolder() / "aiming.png");
  if (const char* keep = std::getenv("CAROM_SCREENSHOT_DIR"))
    RenderSystem::current()->saveCapture(std::filesystem::path(keep) / "aiming.png");

  input.injectPointerUp(pull);
  test.step(2);
  EXPECT_FALSE(root.updateDisplay);
  EXPECT_FALSE(root.theLine->enabled());
}

}  // namespace
}  // namespace carom
