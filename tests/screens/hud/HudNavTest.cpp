#include <gtest/gtest.h>

#include <string>

#include "economy/hearts/LifeDisplayBar.h"
#include "screens/hud/GoalDisplay.h"
#include "screens/hud/HudTemplate.h"
#include "screens/hud/TopBar.h"
#include "screens/hud/TotalStarCountDisplay.h"
#include "tests/screens/ScreensFixture.h"

namespace carom::testing {
namespace {

// The top bar's navigation and the goal line over the director's level, with one level won.
class HudNavTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    catalogue->levelWasCompleted(catalogue->levelWithNumber(1, std::nullopt, "main"), 25);
    HudTemplate::build(root->transform());
    game.step();
  }
};

TEST_F(HudNavTest, TheNavigationShowsTheHeartsAndTheTotalStarsBesideTheCoins) {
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

  catalogue->levelWasCompleted(catalogue->levelWithNumber(2, std::nullopt, "main"), 25);
  element("TopBar/TopNav/TotalStars")->getComponent<TotalStarCountDisplay>()->updateStarCount();
  EXPECT_EQ(text("TopBar/TopNav/TotalStars/Count"), std::to_string(catalogue->totalStarsEarned()));
}

TEST_F(HudNavTest, TheGoalLineStaysHiddenUntilAGoalFillsItsCount) {
  EXPECT_FALSE(shows("TopBar/ScorePanel/Goal/Label"));
  GoalDisplay::instance()->updateGoalDisplay("bonus_damage_amount", 7);
  EXPECT_TRUE(shows("TopBar/ScorePanel/Goal/Label"));
  EXPECT_EQ(text("TopBar/ScorePanel/Goal/Label"), "Damage x7");
  GoalDisplay::instance()->updateGoalDisplay("bonus_damage_amount", 12);
  EXPECT_EQ(text("TopBar/ScorePanel/Goal/Label"), "Damage x12");
  capture("hud-goal-line.png");
}

}  // namespace
}  // namespace carom::testing
