#include <gtest/gtest.h>

#include <any>
#include <string>

#include "engine/notifications/NotificationServer.h"
#include "levels/catalogue/LevelObjectiveMode.h"
#include "platform/canvas/Image.h"
#include "screens/hud/BottomBar.h"
#include "screens/hud/HudScreens.h"
#include "screens/hud/HudTemplate.h"
#include "screens/hud/ObjectiveDisplay.h"
#include "screens/hud/TopBar.h"
#include "tests/screens/ScreensFixture.h"

namespace carom::testing {
namespace {

// The heads-up display over the director's three-row level.
class HudInDirectorTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    HudTemplate::build(root->transform());
    GameScreens::install(&hud);
    game.step();
    objective = TopBar::bar()->objectiveDisplay.get();
    // The level started before the display was built.
    objective->updateDisplay();
    bottom = BottomBar::bar();
  }

  void collect(int count) {
    const int shown = std::stoi(objective->label->text.substr(0, objective->label->text.find('/')));
    overseer->increaseObjectiveCurrentCount(LevelObjectiveMode::clearAll, count - shown);
  }
  static void lowBlocks(bool low) { NotificationServer::instance().postNotification("LowBlocksStateUpdated", low); }

  HudScreens hud;
  ObjectiveDisplay* objective = nullptr;
  BottomBar* bottom = nullptr;
};

TEST_F(HudInDirectorTest, TheObjectiveCountsUpToItsTotalAndFlashesOnlyWhenNearlyMetWithLowBlocks) {
  const int total = overseer->objectiveTotalCount();
  ASSERT_GE(total, 2);
  const Rgba base = objective->fillBar->color;
  collect(total - 1);
  EXPECT_EQ(objective->label->text, std::to_string(total - 1) + "/" + std::to_string(total));
  EXPECT_FLOAT_EQ(objective->targetFill, static_cast<float>(total - 1) / static_cast<float>(total));
  settle(2.0);
  EXPECT_FLOAT_EQ(objective->fillBar->fillAmount(), objective->targetFill);
  EXPECT_FLOAT_EQ(objective->fillBarChild->fillAmount(), objective->targetFill);

  objective->warningThreshold = objective->targetFill + 0.01f;
  lowBlocks(true);
  EXPECT_FALSE(objective->warningIsRunning()) << "just under the threshold";
  objective->warningThreshold = objective->targetFill;
  lowBlocks(true);
  EXPECT_TRUE(objective->warningIsRunning());
  settle(0.5);
  EXPECT_NE(objective->fillBar->color, base);
  lowBlocks(false);
  EXPECT_FALSE(objective->warningIsRunning());
  EXPECT_EQ(objective->fillBar->color, base);

  collect(total + 2);
  EXPECT_EQ(objective->label->text, std::to_string(total) + "/" + std::to_string(total));
  EXPECT_FLOAT_EQ(objective->targetFill, 1.0f);
}

TEST_F(HudInDirectorTest, EachSlideCancelsWhatTheOthersLeftPendingAndTheMagnetWaitsForAVolley) {
  overseer->turnDidBegin(3);
  ASSERT_TRUE(overseer->isWaitingOnBalls());
  bottom->moveMagnetIn(1.0f);
  bottom->moveGameButtonsOut(0.0f);
  settle(2.0);
  EXPECT_FALSE(bottom->magnetButtonIsIn) << "the slide out cancelled the pending magnet";

  bottom->moveMagnetIn(0.0f);
  game.step();
  EXPECT_TRUE(bottom->magnetButtonIsIn);
  bottom->moveMagnetOut(0.0f);
  EXPECT_FALSE(bottom->magnetButtonIsIn);

  bottom->moveMagnetIn(1.0f);
  overseer->turnDidComplete(0, false);
  settle(2.0);
  EXPECT_FALSE(bottom->magnetButtonIsIn) << "the volley ended before the delay ran out";

  bottom->moveGameButtonsIn(1.0f);
  bottom->moveMagnetIn(5.0f);
  settle(2.0);
  EXPECT_FALSE(bottom->gameButtonsAreIn) << "the magnet cancelled the pending slide in";
  bottom->moveGameButtonsIn(0.0f);
  EXPECT_TRUE(bottom->gameButtonsAreIn);
}

TEST_F(HudInDirectorTest, NavigationButtonsSortBySiblingPlaceAndHighlightOnlyWhenNotCurrent) {
  BottomBar::showNavButtons(true);
  ASSERT_EQ(bottom->navButtons().size(), 5u);
  EXPECT_EQ(bottom->navButtons().front()->gameObject()->name(), "Shop");
  EXPECT_EQ(bottom->navButtons().back()->gameObject()->name(), "Crafting");
  EXPECT_EQ(bottom->currentNavButtonIndex, 0);
  bottom->animateShopButton();
  EXPECT_EQ(bottom->lastButtonPressed(), nullptr) << "the first place counts as current";
  bottom->animateMapButton();
  EXPECT_EQ(bottom->lastButtonPressed(), bottom->mapButtonAnimator.get());
  EXPECT_EQ(bottom->currentNavButtonIndex, 1);
  bottom->shopButtonWasPressed();
  EXPECT_EQ(bottom->lastButtonPressed(), bottom->shopButtonAnimator.get());
  EXPECT_EQ(bottom->currentNavButtonIndex, 0);
}

}  // namespace
}  // namespace carom::testing
