#include <gtest/gtest.h>

#include "economy/chestreveal/ChestOpenPanel.h"
#include "economy/rewards/ChestReveal.h"
#include "engine/config/EnvironmentController.h"
#include "foundation/state/GameStateController.h"
#include "levels/catalogue/LevelController.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "tests/app/PlayableGame.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

using StarChestTest = PlayableGame;

// The chest opens once the director's wallet holds a full requirement beyond the chests opened.
TEST_F(StarChestTest, TheBootedGameOpensTheChestFromTheDirectorsStars) {
  ASSERT_TRUE(bootToTheEnd());
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  LevelController* catalogue = LevelController::instance();
  ASSERT_NE(director, nullptr);
  ASSERT_NE(catalogue, nullptr);
  const int requirement = EnvironmentController::instance().intForKey("star chest star requirement", 20);
  ASSERT_GT(requirement, 1);

  director->wallet().awardStars(requirement - 1 - director->starCount(), "test");
  EXPECT_FALSE(catalogue->hasEnoughStarsToOpenChest());
  director->wallet().awardStars(1, "test");
  EXPECT_TRUE(catalogue->hasEnoughStarsToOpenChest());
  GameStateController::setPlayerIntForKey("scd_scc", 1);
  EXPECT_FALSE(catalogue->hasEnoughStarsToOpenChest()) << "one chest already opened takes its stars";
}

// The interface of the booted game holds the chest reveal: a giver's twenty coin rewards show on
// two chests and are all granted.
TEST_F(StarChestTest, TheBootedGameShowsAndGrantsAChestOfTwentyRewards) {
  ASSERT_TRUE(bootToTheEnd());
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  ASSERT_NE(director, nullptr);
  const int coinsBefore = director->coinCount();
  std::vector<std::string> rewards(20, "coins:5");
  int done = 0;
  ChestReveal::current().showChestOpen(rewards, "test", BoxType::star, [&] { ++done; });
  ASSERT_TRUE(stepSeconds([] { return MenuController::panelIsShowing(ChestOpenPanel::kPanelName); }, 2));
  test.step(30);
  EXPECT_EQ(director->coinCount(), coinsBefore + 75) << "the first chest holds fifteen";
  for (int page = 0; page < 2; ++page) {
    MenuController::popUI();
    ASSERT_TRUE(stepSeconds([] { return !MenuController::panelIsShowing(ChestOpenPanel::kPanelName); }, 2));
    test.step(2);
    if (page == 0) {
      ASSERT_TRUE(stepSeconds([] { return MenuController::panelIsShowing(ChestOpenPanel::kPanelName); }, 2));
      test.step(30);
    }
  }
  EXPECT_EQ(director->coinCount(), coinsBefore + 100);
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace carom
