/*
 * Checks what the top and bottom bars show outside the play itself: hearts and total stars, the
 * goal line, and the backing and glyphs that depend on the input device. The fixture wins a level
 * and adds the controller support before the template is built, then tests read the result by
 * element path. Two tests also capture a picture of the screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/hearts/LifeDisplayBar.h"
#include "platform/input/controller/ControllerSystem.h"
#include "screens/hud/GoalDisplay.h"
#include "screens/hud/HudTemplate.h"
#include "screens/hud/TopBar.h"
#include "screens/hud/TotalStarCountDisplay.h"
#include "tests/screens/ScreensFixture.h"
#include "ui/controller/ControllerSupportManager.h"

namespace carom::testing {
namespace {

// The top bar's navigation and the goal line over the director's level, with one level won.
class HudNavTest : public ScreensTest {
 protected:
  // The win comes first so that the star total is above zero when the display is built, which
  // keeps the star check from passing on an empty count. The controller system and manager are
  // also in place before the bars take their first frame.
  void SetUp() override {
    ScreensTest::SetUp();
    catalogue->levelWasCompleted(catalogue->levelWithNumber(1, std::nullopt, "main"), 25);
    game.game().addSystem<ControllerSystem>();
    devices = root->addComponent<ControllerSupportManager>();
    HudTemplate::build(root->transform());
    game.step();
  }

  // A device change as the controller library reports it, seen by the bar on the next frame.
  void switchDevice(bool tvRemote, std::optional<InputDeviceSvgMapping> pictures) {
    // The fields are set before the signal is emitted, so whoever handles it already reads the new
    // device. The mapping is optional: with no value the device has no pictures at all.
    devices->IsActiveDeviceAppleTvRemote = tvRemote;
    devices->CurrentInputDeviceSvgMapping = std::move(pictures);
    devices->InputTypeChanged.emit(ControllerSupportManager::InputType::Controller);
    game.step(2);
  }

  ControllerSupportManager* devices = nullptr;
};

TEST_F(HudNavTest, TheNavigationShowsTheHeartsAndTheTotalStarsBesideTheCoins) {
  // The score is hidden before the navigation is shown in the same top bar, and the frames that
  // follow give the hearts time to boot.
  TopBar::showScore(false);
  TopBar::showNavButtons(true);
  game.step(60);
  LifeDisplayBar* hearts = TopBar::bar()->lifeBar.get();
  ASSERT_NE(hearts, nullptr);
  EXPECT_TRUE(hearts->hasBooted());
  EXPECT_EQ(text("TopBar/TopNav/LifeBar/Heart/Count"), std::to_string(hearts->storedLifeCount()));
  EXPECT_EQ(text("TopBar/TopNav/TotalStars/Count"), std::to_string(catalogue->totalStarsEarned()));
  EXPECT_GT(catalogue->totalStarsEarned(), 0);
  capture("hud-top-nav.png");

  // Stars won later are counted within half a second, with no one asking.
  catalogue->levelWasCompleted(catalogue->levelWithNumber(2, std::nullopt, "main"), 25);
  game.step(40);
  EXPECT_EQ(text("TopBar/TopNav/TotalStars/Count"), std::to_string(catalogue->totalStarsEarned()));
}

TEST_F(HudNavTest, TheGoalLineStaysHiddenUntilAGoalFillsItsCount) {
  EXPECT_FALSE(shows("TopBar/ScorePanel/Goal/Label"));
  // The first update both reveals the line and fills it. The second shows that the count is
  // replaced, not added to: 7 followed by 12 reads x12, not x19.
  GoalDisplay::instance()->updateGoalDisplay("bonus_damage_amount", 7);
  EXPECT_TRUE(shows("TopBar/ScorePanel/Goal/Label"));
  EXPECT_EQ(text("TopBar/ScorePanel/Goal/Label"), "Damage x7");
  GoalDisplay::instance()->updateGoalDisplay("bonus_damage_amount", 12);
  EXPECT_EQ(text("TopBar/ScorePanel/Goal/Label"), "Damage x12");
  capture("hud-goal-line.png");
}

TEST_F(HudNavTest, TheBottomBarFollowsTheActiveDeviceWithTheRemoteBackingAndTheTriggerGlyphs) {
  EXPECT_FALSE(shows("BottomBar/RemoteBacking"));
  EXPECT_FALSE(shows("BottomBar/Holder/LeftTrigger"));
  EXPECT_FALSE(shows("BottomBar/Holder/RightTrigger"));

  InputDeviceSvgMapping pad;
  // Only the left trigger gets a picture, so one device covers both the glyph that shows and the
  // one that stays hidden.
  pad.LeftTriggerSvg = "ui_coin";
  switchDevice(false, pad);
  EXPECT_FALSE(shows("BottomBar/RemoteBacking"));
  EXPECT_TRUE(shows("BottomBar/Holder/LeftTrigger"));
  EXPECT_FALSE(element("BottomBar/Holder/LeftTrigger")->getComponent<Image>()->sprite.empty());
  EXPECT_FALSE(shows("BottomBar/Holder/RightTrigger")) << "a device without the picture shows no glyph";

  // Changing to a remote without a mapping must also take back the glyph left by the pad, not just
  // add the backing.
  switchDevice(true, std::nullopt);
  EXPECT_TRUE(shows("BottomBar/RemoteBacking"));
  EXPECT_FALSE(shows("BottomBar/Holder/LeftTrigger"));
}

}  // namespace
}  // namespace carom::testing
