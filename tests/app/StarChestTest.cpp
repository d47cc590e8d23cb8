/*
 * Plays the star chest and the chest reveal inside a fully booted game, so the director's real
 * wallet, the level catalogue and the interface take part. The first test moves the star count
 * around the requirement and collects twice; the second pages through a reveal too large for one
 * chest. Both compare wallet counts before and after each step.
 */
#include <gtest/gtest.h>

#include "economy/chestreveal/ChestOpenPanel.h"
#include "economy/rewards/ChestReveal.h"
#include "economy/starchest/StarChestDisplay.h"
#include "economy/starchest/StarChestTemplate.h"
#include "engine/config/EnvironmentController.h"
#include "foundation/state/GameStateController.h"
#include "levels/catalogue/LevelController.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "tests/app/PlayableGame.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

using StarChestTest = PlayableGame;

// The chest opens once the director's wallet holds a full requirement; each collect spends one from
// the wallet, so a second chest needs a second requirement and no more.
TEST_F(StarChestTest, TheBootedGameOpensTheChestFromTheDirectorsStarsForEachCollect) {
  ASSERT_TRUE(bootToTheEnd());
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  LevelController* catalogue = LevelController::instance();
  ASSERT_NE(director, nullptr);
  ASSERT_NE(catalogue, nullptr);
  const int requirement = EnvironmentController::instance().intForKey("star chest star requirement", 20);
  // With a requirement of 1, the count just below it would be zero stars and the refusal check
  // would prove little.
  ASSERT_GT(requirement, 1);

  // Subtracting the current count makes the start irrelevant: with a requirement of 20 and 3 stars
  // held, 16 are awarded and the wallet holds 19. The next award of 21 makes 40, exactly two
  // chests' worth.
  director->wallet().awardStars(requirement - 1 - director->starCount(), "test");
  EXPECT_FALSE(catalogue->hasEnoughStarsToOpenChest());
  director->wallet().awardStars(requirement + 1, "test");
  EXPECT_TRUE(catalogue->hasEnoughStarsToOpenChest());

  GameObject* slot = GameObject::create("Slot");
  slot->addComponent<RectTransform>();
  StarChestDisplay* chest = StarChestTemplate::build(slot->transform());
  // The chest sits in a bare slot, not in a panel shown by the menu, so the test makes this call
  // itself before collecting.
  chest->panelWillMoveIn();
  chest->CollectButtonWasPressed();
  EXPECT_EQ(GameStateController::playerIntForKey("scd_scc", 0), 1);
  EXPECT_EQ(director->starCount(), requirement);
  EXPECT_TRUE(catalogue->hasEnoughStarsToOpenChest()) << "the second chest's stars are still in the wallet";
  chest->CollectButtonWasPressed();
  EXPECT_EQ(GameStateController::playerIntForKey("scd_scc", 0), 2);
  EXPECT_EQ(director->starCount(), 0);
  EXPECT_FALSE(catalogue->hasEnoughStarsToOpenChest());
}

// The interface of the booted game holds the chest reveal: a giver's twenty coin rewards show on
// two chests and are all granted.
TEST_F(StarChestTest, TheBootedGameShowsAndGrantsAChestOfTwentyRewards) {
  ASSERT_TRUE(bootToTheEnd());
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  ASSERT_NE(director, nullptr);
  // A baseline, so the checks hold whatever coins the booted game starts with.
  const int coinsBefore = director->coinCount();
  std::vector<std::string> rewards(20, "coins:5");
  int done = 0;
  ChestReveal::current().showChestOpen(rewards, "test", BoxType::star, [&] { ++done; });
  ASSERT_TRUE(stepSeconds([] { return MenuController::panelIsShowing(ChestOpenPanel::kPanelName); }, 2));
  test.step(30);
  EXPECT_EQ(director->coinCount(), coinsBefore + 75) << "the first chest holds fifteen";
  // Closing the first chest brings up the second, which adds the last five rewards: 75 + 25 = 100
  // coins. Closing that one ends the reveal, so only page 0 waits for another panel.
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
  // The callback runs once for the whole reveal, not once per chest.
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace carom
