/*
 * Takes a level to the point of defeat and checks what the continue panel offers, charges and does
 * next. The fixture fixes the price and starts a level; each test sets a purse, dies once and
 * presses a button or calls the panel directly. Paying must spend the coins, count one continue
 * and leave the level running, while closing the panel ends it as lost. The other routes are a
 * shop when coins are short and coins combined with an advert.
 */
#include "economy/catalogue/EconomyController.h"
#include "screens/continue/ContinuePanel.h"
#include "services/adverts/Adverts.h"
#include "tests/playfield/director/ServiceRecorders.h"
#include "tests/screens/ScreensFixture.h"

namespace carom::testing {
namespace {

// Every placement is available and every video is watched to its reward.
class WatchedAdverts : public Adverts {
 public:
  bool adPlacementIsAvailable(const std::string&) override { return true; }
  // Rewards inside the call and ignores the waiting callback, so the continue goes ahead as if the
  // video had already ended. Only the placement is kept for checking.
  void showVideoAdWithWait(const std::string& placement, std::function<void()>, Reward completion) override {
    shown.push_back(placement);
    completion(1);
  }
  std::vector<std::string> shown;
};

class ContinueScreen : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // The first figure is the price of a level's first continue. No test here continues twice, so
    // the 100 is never charged.
    setKey("continue costs", "50|100");
    bootDirector();
    startLevel(2);
  }
  ContinuePanel& continuePanel() const { return *panel<ContinuePanel>("ContinuePanel"); }
};

TEST_F(ContinueScreen, TheDirectorsCostIsShownAndExactCoinsContinueThreeRowsBack) {
  // The boundary case: a purse equal to the price is enough and ends at zero.
  setCoins(50);
  dieOnce();
  ASSERT_EQ(top(), "ContinuePanel");
  EXPECT_EQ(text("ContinuePanel/Card/Header"), "Keep going?");
  EXPECT_EQ(text("ContinuePanel/Card/Continue/Cost"), "50");
  EXPECT_TRUE(shows("ContinuePanel/Card/Continue"));
  EXPECT_FALSE(shows("ContinuePanel/Card/ContinueWithAd"));
  EXPECT_TRUE(button("ContinuePanel/Card/Continue")->interactable);

  press("ContinuePanel/Card/Continue");
  settle(1.0);
  EXPECT_EQ(overseer->coinCount(), 0);
  EXPECT_EQ(overseer->continuesUsedThisLevel(), 1);
  EXPECT_FALSE(overseer->levelIsComplete);
  EXPECT_NE(top(), "ContinuePanel");
  // The panel has to give up the close handler when it leaves, or a later back press would still
  // run it.
  EXPECT_FALSE(close->closeButtonHandler);
}

TEST_F(ContinueScreen, ARefusedSpendOpensTheMiniShopAndBuysOnTheWayBack) {
  setCoins(20);
  dieOnce();
  EXPECT_FALSE(button("ContinuePanel/Card/Continue")->interactable);
  // The test presses past the disabled look, as a purchase-enabled build would let the player.
  continuePanel().continueWasPressed();
  settle(1.0);
  EXPECT_EQ(top(), "MiniShopPanel");
  EXPECT_EQ(overseer->coinCount(), 20);

  // The purse is refilled while the shop is open. Closing the shop completes the refused continue
  // without another press: 70 less 50 leaves 20. As that equals the starting purse, the continue
  // count is what proves the purchase.
  setCoins(70);
  MenuController::popUI();
  settle(1.0);
  EXPECT_EQ(overseer->coinCount(), 20);
  EXPECT_EQ(overseer->continuesUsedThisLevel(), 1);
  EXPECT_FALSE(overseer->levelIsComplete);
}

// With purchases on, the button stays pressable at 10 coins against a price of 50, since a press
// can lead to the shop.
TEST_F(ContinueScreen, PurchasesEnabledLetThePlayerPressWhenShort) {
  setKey("enable iaps", "true");
  setCoins(10);
  dieOnce();
  EXPECT_TRUE(button("ContinuePanel/Card/Continue")->interactable);
}

TEST_F(ContinueScreen, ALittleShortWithTheAdvertOptionPaysAllCoinsAndAnAdvert) {
  WatchedAdverts adverts;
  // Declared after adverts, so it is destroyed first and the slot is released while the recorder
  // still exists.
  Installed<Adverts> installed(adverts);
  setKey("continue with coins plus ad when not enough coins", "true");
  // The price is 50, so 30 coins are 20 short. A limit of 20 still allows the advert form, 19 does
  // not, and with 50 coins nothing is missing and the plain button stays.
  const struct {
    const char* maxDifference;
    int coins;
    bool advertForm;
  } cases[] = {{"", 30, false}, {"20", 30, true}, {"19", 30, false}, {"20", 50, false}};
  for (const auto& c : cases) {
    setKey("max coin difference for continue with coin plus ad", c.maxDifference);
    setCoins(c.coins);
    // No death has opened the panel yet, so the price is set by hand and the buttons' own active
    // flags are read.
    continuePanel().continueCost = 50;
    continuePanel().determineWhichContinueButtonToShow();
    EXPECT_EQ(element("ContinuePanel/Card/ContinueWithAd")->activeSelf(), c.advertForm) << c.maxDifference;
    EXPECT_EQ(element("ContinuePanel/Card/Continue")->activeSelf(), !c.advertForm) << c.maxDifference;
  }

  setKey("max coin difference for continue with coin plus ad", "20");
  setCoins(30);
  dieOnce();
  ASSERT_EQ(top(), "ContinuePanel");
  // The advert form takes whatever is held, 30 here, and the video stands for the missing 20.
  EXPECT_EQ(text("ContinuePanel/Card/ContinueWithAd/Cost"), "30 +");
  press("ContinuePanel/Card/ContinueWithAd");
  settle(1.0);
  EXPECT_EQ(adverts.shown, std::vector<std::string>{"adPlacement_rewardedVideo_continueWithAd"});
  EXPECT_EQ(overseer->coinCount(), 0);
  EXPECT_EQ(overseer->continuesUsedThisLevel(), 1);
}

TEST_F(ContinueScreen, WithoutAnAdvertNetworkTheAdvertContinueKeepsThePanelAndTheCoins) {
  setCoins(30);
  dieOnce();
  // No advert recorder is installed here. The coins must not be taken before a video can be shown,
  // and the panel stays so that the player can choose again.
  continuePanel().continueWithAdWasPressed();
  settle(1.0);
  EXPECT_EQ(top(), "ContinuePanel");
  EXPECT_EQ(overseer->coinCount(), 30);
}

TEST_F(ContinueScreen, TheBackKeyEndsTheLevelAsLost) {
  // The purse could pay for the continue many times over; leaving must not touch it.
  setCoins(500);
  dieOnce();
  ASSERT_EQ(top(), "ContinuePanel");
  close->closeButtonWasPressed();
  settle(1.0);
  EXPECT_TRUE(overseer->levelIsComplete);
  EXPECT_FALSE(overseer->endings().lastLevelWon());
  EXPECT_EQ(top(), "GameFailPanel");
  EXPECT_EQ(overseer->coinCount(), 500);
}

}  // namespace
}  // namespace carom::testing
