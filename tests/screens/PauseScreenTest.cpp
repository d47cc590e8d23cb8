/*
 * Tests the pause panel over a running level: what it pauses, which buttons it offers, what its
 * exit question says and how the aiming switch works. The fixture opens the panel and waits for it
 * to settle; the tests then press buttons by path and compare the stack, the texts and the
 * overseer's state. Exit leads through a second popup, whose answer either returns to the pause
 * panel or ends the level.
 */
#include "foundation/state/GameStateController.h"
#include "playfield/aim/DragInput.h"
#include "screens/pause/PausePanel.h"
#include "tests/playfield/director/ServiceRecorders.h"
#include "tests/screens/ScreensFixture.h"
#include "ui/dialogs/AreYouSurePopup.h"

namespace carom::testing {
namespace {

// A three-stage event level when told so.
class ThreeStageEvents : public MapAndEvents {
 public:
  bool isThreeStageLevel(const std::string&) override { return threeStage; }
  bool threeStage = false;
};

class PauseScreen : public ScreensTest {
 protected:
  // The assertion leaves only this helper when it fails; the calling test carries on.
  void pause() {
    MenuController::showUI("pausePanel");
    settle(1.0);
    ASSERT_EQ(top(), "pausePanel");
  }
  std::string question() const { return text("AreYouSure/Card/Question"); }
};

TEST_F(PauseScreen, PausesOnceAndResumesWhenItCloses) {
  pause();
  EXPECT_TRUE(overseer->IsGameplayPaused());
  EXPECT_TRUE(button("pausePanel/Backdrop")->interactable);
  press("pausePanel/Card/Exit");
  settle(1.0);
  EXPECT_EQ(top(), "AreYouSure");
  // Declining uncovers the same pause panel, and the game must have stayed paused underneath the
  // popup.
  press("AreYouSure/Card/No");
  settle(1.0);
  EXPECT_EQ(top(), "pausePanel");
  EXPECT_TRUE(panel<PausePanel>("pausePanel")->hasBeenPaused);
  EXPECT_TRUE(overseer->IsGameplayPaused());

  press("pausePanel/Card/Resume");
  settle(1.0);
  EXPECT_TRUE(stackNames().empty());
  EXPECT_FALSE(overseer->IsGameplayPaused());
  EXPECT_FALSE(overseer->levelIsComplete);
}

TEST_F(PauseScreen, TheExitButtonWaitsForTheFirstLevelTutorial) {
  pause();
  EXPECT_FALSE(shows("pausePanel/Card/Exit"));
  // The panel is closed and opened again around the unlock, so the test asks for the new state on
  // a fresh opening only.
  press("pausePanel/Card/Resume");
  settle(1.0);
  GameStateController::unlockItem(GameStateLocks::firstLevelTutorialComplete);
  pause();
  EXPECT_TRUE(shows("pausePanel/Card/Exit"));
  EXPECT_FALSE(shows("pausePanel/Card/Control"));
}

TEST_F(PauseScreen, TheExitQuestionFitsTheLevelAndYesEndsIt) {
  ThreeStageEvents events;
  Installed<MapAndEvents> installed(events);
  struct Case {
    bool threeStage;
    float infiniteHours;
    const char* key;
  };
  // The order matters: infinite lives awarded in the second case still run in the third, which
  // shows that the three-stage question wins over the infinite one.
  for (const Case& c : {Case{false, 0.0f, "exit_session_are_you_sure"},
                        Case{false, 1.0f, "exit_session_infinite_are_you_sure"},
                        Case{true, 1.0f, "exit_session_three_stage_event_are_you_sure"}}) {
    events.threeStage = c.threeStage;
    if (c.infiniteHours > 0.0f) hearts->awardInfiniteLives(c.infiniteHours);
    EXPECT_STREQ(PausePanel::exitQuestionKey(), c.key);
  }
  events.threeStage = false;
  // Without this the lives awarded above would still apply, and the question would not speak of
  // losing a heart.
  hearts->clearInfiniteLives();
  pause();
  panel<PausePanel>("pausePanel")->mainMenuButtonWasPressed();
  settle(1.0);
  EXPECT_EQ(question(), "Leave this level? You will lose a heart.");
  press("AreYouSure/Card/Yes");
  settle(1.0);
  EXPECT_TRUE(overseer->levelIsComplete);
  EXPECT_FALSE(overseer->IsGameplayPaused());
}

TEST_F(PauseScreen, TheAimingSwitchFlipsTheStoredStyle) {
  setKey("enable aiming style changing", "true");
  pause();
  ASSERT_TRUE(shows("pausePanel/Card/Control"));
  // The starting style is read and not assumed, so the test works from either one.
  const bool forward = DragInput::UseForwardControlStyle();
  press("pausePanel/Card/Control");
  EXPECT_EQ(DragInput::UseForwardControlStyle(), !forward);
  EXPECT_EQ(text("pausePanel/Card/Control/Control Label"), forward ? "Aim: pull back" : "Aim: forward");
  // The second press flips the stored style back, so the test leaves it as it was found.
  press("pausePanel/Card/Control");
}

}  // namespace
}  // namespace carom::testing
