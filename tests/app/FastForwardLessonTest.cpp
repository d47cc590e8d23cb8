/*
 * Checks that the recall button is explained once, with play paused, and afterwards slides in
 * without stopping the game. Both halves use the same helper, which throws bank shots until the
 * button or its lesson appears. The lock on the lesson decides which of the two happens, so the
 * test locks it first and expects the click to unlock it.
 */
#include <gtest/gtest.h>

#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "playfield/aim/DragInput.h"
#include "screens/hud/BottomBar.h"
#include "screens/hud/PlayerMagnetButton.h"
#include "screens/tutorials/PlayfieldHighlightPanel.h"
#include "tests/app/PlayableGame.h"
#include "ui/localization/LocalizedTextLookup.h"

namespace carom {
namespace {

class FastForwardLessonTest : public PlayableGame {
 protected:
  // Bank shots until the recall button has slid in, or the level is over; false when it never came.
  bool throwUntilTheRecallButtonComesIn(BottomBar& bar) {
    PlaytimeOverseer* director = PlaytimeOverseer::instance();
    // Twelve throws at most; the turn number is passed to the shot so that the throws can differ.
    for (int turn = 0; turn < 12; ++turn) {
      if (!stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 60)) {
        ADD_FAILURE() << "turn " << turn << ": no aim; level over " << director->levelIsComplete << ", paused "
                      << director->IsGameplayPaused() << ", balls out " << director->isWaitingOnBalls();
        return false;
      }
      bankShot(director->characterBallLauncher()->transform()->position(), turn);
      // Either sign is enough, because the lesson may come up before the button counts as in.
      if (stepSeconds([&bar] { return bar.magnetButtonIsIn || PlayfieldHighlightPanel::isCurrentlyActive(); }, 30))
        return true;
    }
    return false;
  }
};

TEST_F(FastForwardLessonTest, TheRecallButtonIsTaughtOnceThenSlidesInWithoutStoppingPlay) {
  ASSERT_TRUE(bootToTheEnd());
  // Switched off after the boot, so that the lesson is left for this test to answer.
  goThroughLessons = false;
  // Locked means not yet taught, whatever the boot has unlocked.
  GameStateController::lockItem(GameStateLocks::fastForwardTutorial);
  MapPanel::tryStartLevel(10, "", "main");
  BottomBar* bar = BottomBar::bar();
  ASSERT_NE(bar, nullptr);
  PlaytimeOverseer* director = PlaytimeOverseer::instance();

  ASSERT_TRUE(throwUntilTheRecallButtonComesIn(*bar));
  ASSERT_TRUE(stepSeconds([] { return PlayfieldHighlightPanel::isCurrentlyActive(); }, 5));
  PlayfieldHighlightPanel* lesson = PlayfieldHighlightPanel::current();
  EXPECT_EQ(lesson->mode(), HighlightMode::arrowRaise);
  EXPECT_EQ(lesson->shownText(), LocalizedTextLookup::stringForKey("tutorialv3_fastforward"));
  EXPECT_FALSE(lesson->isMap()) << "the playfield stays behind the lesson";
  EXPECT_TRUE(director->IsGameplayPaused()) << "the throw waits for the lesson";
  RectTransform* magnet = bar->magnetButton->gameObject()->getComponent<RectTransform>();
  // The lesson must lift the very button that has to be clicked, not a copy of it.
  ASSERT_EQ(lesson->liftedElement(), magnet);

  // The only way on is the button itself.
  ASSERT_TRUE(InputSystem::current()->injectClickOn(*magnet));
  ASSERT_TRUE(stepSeconds([] { return !PlayfieldHighlightPanel::isCurrentlyActive(); }, 5));
  // Two more steps let the closing lesson unlock its item and resume play before both are checked.
  test.step(2);
  EXPECT_TRUE(GameStateController::itemIsUnlocked(GameStateLocks::fastForwardTutorial));
  EXPECT_FALSE(director->IsGameplayPaused());
  EXPECT_EQ(MenuController::mainGroup(), MapPanel::kGameViewGroup);

  // Once taught, a later long throw brings the button in with play going on.
  ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 60));
  // The button has to slide out first; otherwise the helper would find it still in after one throw
  // and prove nothing about a new arrival.
  ASSERT_TRUE(stepSeconds([&bar] { return !bar->magnetButtonIsIn; }, 10));
  ASSERT_TRUE(throwUntilTheRecallButtonComesIn(*bar));
  // One more second gives a lesson that should not come the time to show itself.
  test.step(PlayableGame::kFramesPerSecond);
  EXPECT_FALSE(PlayfieldHighlightPanel::isCurrentlyActive());
  EXPECT_FALSE(director->IsGameplayPaused());
}

}  // namespace
}  // namespace carom
