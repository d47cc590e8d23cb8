/*
 * Drives the heart refill panel through a real panel stack and checks which of its offers shows,
 * what a refill costs and when a refused purchase is tried again. The tests set hearts, coins and
 * config keys before they open the panel, then let settle run the game before they read the stack
 * or the texts. Hearts are changed through LifeController's static calls and read back through the
 * fixture's hearts pointer, so both must reach the same controller.
 */
#include "economy/hearts/LifeDisplayBar.h"
#include "economy/hearts/RefillPanel.h"
#include "foundation/state/GameStateController.h"
#include "tests/screens/ScreensFixture.h"

namespace carom::testing {
namespace {

class RefillPanelTest : public ScreensTest {
 protected:
  // Clears the stack first because a test may open the panel twice, the second time with the award
  // panel still on top. A failed ASSERT in a helper leaves only the helper, so the calling test
  // runs on after it.
  void openRefill() {
    MenuController::clearToMain();
    settle(0.5);
    MenuController::showUI("RefillPanel");
    settle(1.0);
    ASSERT_EQ(top(), "RefillPanel");
  }
  // Loops until hasLivesLeft turns false, so a state in which removeLife takes nothing would hang
  // the test.
  void emptyHearts() {
    while (LifeController::hasLivesLeft()) LifeController::removeLife();
  }
};

TEST_F(RefillPanelTest, TheFreeFirstRefillFillsTheHeartsOnceThenCoinsAreAsked) {
  setKey("first heart refill is free", "true");
  emptyHearts();
  openRefill();
  EXPECT_TRUE(shows("RefillPanel/Card/RefillFirstTime"));
  EXPECT_FALSE(shows("RefillPanel/Card/RefillNow"));
  EXPECT_FALSE(shows("RefillPanel/Card/AdvertHeart"));
  press("RefillPanel/Card/RefillFirstTime/Free");
  settle(1.0);
  EXPECT_EQ(hearts->livesLeft(), hearts->maxLives());
  EXPECT_EQ(top(), "RefillAwardPanel");
  EXPECT_TRUE(GameStateController::itemIsUnlocked(GameStateLocks::lifeRefillFirstTime));

  // The free-refill key is still "true" here, so it is the lock item unlocked above that must
  // switch the panel to the coin offer.
  emptyHearts();
  openRefill();
  EXPECT_TRUE(shows("RefillPanel/Card/RefillNow"));
  EXPECT_FALSE(shows("RefillPanel/Card/RefillFirstTime"));
}

TEST_F(RefillPanelTest, CoinsBuyTheRefillAndShortCoinsRetryAfterTheMiniShop) {
  emptyHearts();
  setKey("refill life cost", "0");
  setCoins(60);
  openRefill();
  // Nothing has been pressed yet: with the free-refill key not set by this test, opening the panel
  // is enough to unlock the item.
  EXPECT_TRUE(GameStateController::itemIsUnlocked(GameStateLocks::lifeRefillFirstTime));
  // The cost key holds "0" but the price reads 100, so a zero is not taken as a free refill.
  EXPECT_EQ(text("RefillPanel/Card/RefillNow/Price"), "100");
  EXPECT_FALSE(button("RefillPanel/Card/RefillNow/Refill")->interactable);
  EXPECT_FALSE(shows("RefillPanel/Card/AdvertHeart"));

  // The button is off at 60 coins, so the handler is called directly to reach the path for too few
  // coins.
  panel<RefillPanel>("RefillPanel")->buyButtonWasPressed();
  settle(1.0);
  EXPECT_EQ(top(), "MiniShopPanel");
  EXPECT_EQ(overseer->coinCount(), 60);
  // The coins must arrive before the shop closes, because the close sets off the retry: 130 - 100
  // leaves 30.
  setCoins(130);
  MenuController::popUI();
  settle(1.0);
  EXPECT_EQ(overseer->coinCount(), 30);
  EXPECT_EQ(hearts->livesLeft(), hearts->maxLives());
  EXPECT_EQ(top(), "RefillAwardPanel");
}

// A refill refused for coins is tried once more when the mini shop closes, then forgotten: coins
// that arrive later through another panel never buy it on their own.
TEST_F(RefillPanelTest, AShortRefillIsRetriedOnceAfterTheMiniShopAndNeverAfterAnUnrelatedPanel) {
  emptyHearts();
  setCoins(60);
  openRefill();
  panel<RefillPanel>("RefillPanel")->buyButtonWasPressed();
  settle(1.0);
  ASSERT_EQ(top(), "MiniShopPanel");
  MenuController::popUI();  // closed without buying
  settle(1.0);
  EXPECT_EQ(top(), "RefillPanel");
  EXPECT_EQ(overseer->coinCount(), 60);

  setCoins(130);  // e.g. a starter pack bought from a panel above
  // Covers the refill panel and then uncovers it, the same movement that set off the retry after
  // the mini shop.
  MenuController::showUI("LevelDetailPanel");
  settle(1.0);
  MenuController::popUI();
  settle(1.0);
  EXPECT_EQ(top(), "RefillPanel");
  EXPECT_EQ(overseer->coinCount(), 130) << "the refill went through on its own";
  EXPECT_FALSE(LifeController::hasLivesLeft());
}

TEST_F(RefillPanelTest, WithoutAMiniShopShortCoinsLeaveTheRefillButtonOffAndNothingWaiting) {
  destroyImmediate(root->transform()->find("MiniShopPanel")->gameObject());
  // Purchases are switched on, so the missing shop panel alone decides the outcome.
  setKey("enable iaps", "true");
  emptyHearts();
  setCoins(60);
  openRefill();
  EXPECT_FALSE(button("RefillPanel/Card/RefillNow/Refill")->interactable);
  panel<RefillPanel>("RefillPanel")->buyButtonWasPressed();
  settle(1.0);
  EXPECT_EQ(top(), "RefillPanel");
  // A retry still waiting would now have the coins to go through when LevelDetailPanel closes, so
  // an unchanged 130 shows that none was kept.
  setCoins(130);
  MenuController::showUI("LevelDetailPanel");
  settle(1.0);
  MenuController::popUI();
  settle(1.0);
  EXPECT_EQ(overseer->coinCount(), 130);
}

TEST_F(RefillPanelTest, TheHeartBarShowsFullTheCountdownAndTheInfiniteStretch) {
  openRefill();
  LifeDisplayBar* bar = panel<LifeDisplayBar>("RefillPanel/Card/LifeBar");
  EXPECT_EQ(text("RefillPanel/Card/LifeBar/NextLife"), "Full");
  EXPECT_EQ(text("RefillPanel/Card/LifeBar/Heart/Count"), std::to_string(hearts->maxLives()));

  LifeController::removeLife();
  settle(1.0);
  EXPECT_EQ(text("RefillPanel/Card/LifeBar/Heart/Count"), std::to_string(hearts->maxLives() - 1));
  EXPECT_EQ(text("RefillPanel/Card/LifeBar/NextLife"), "15:00");

  hearts->awardInfiniteLives(0.5f);
  settle(1.0);
  EXPECT_FALSE(shows("RefillPanel/Card/LifeBar/Heart/Count"));
  // The expected text comes from the controller, so the check does not depend on how far the timer
  // has run.
  EXPECT_EQ(text("RefillPanel/Card/LifeBar/NextLife"), hearts->infiniteTimerInMinutesAndSeconds());
  EXPECT_TRUE(bar->hasBooted());
}

}  // namespace
}  // namespace carom::testing
