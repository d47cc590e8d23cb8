/*
 * Plays the booted game through its two advert moments: a video that pays for a continue, and the
 * interstitial after a won level, which stops once the no-adverts item is owned. The fixture boots
 * the game and waits until the advert network has started and a video is available. Each test then
 * sets its configuration keys before it starts a level. What the player sees is read from the
 * panels showing, and the mediation service's count of shows is checked beside it.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/catalogue/EconomyController.h"
#include "engine/config/EnvironmentController.h"
#include "foundation/clock/TrustedTimeSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/services/LocalAdMediationService.h"
#include "playfield/aim/DragInput.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "screens/continue/ContinuePanel.h"
#include "screens/levelsuccess/GameSuccessPanel.h"
#include "services/adverts/AdNetworkController.h"
#include "services/adverts/LocalAdvertPanel.h"
#include "tests/app/PlayableGame.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

// The game's own trusted time, taken as current although this process reaches no time server.
class TrustedNow : public TrustedTimeSource {
 public:
  DateTime UtcTime() override { return fallback().UtcTime(); }
  // The one answer not forwarded to fallback(): it claims readiness at once, so code that waits
  // for trusted time does not wait here.
  bool IsReady() override { return true; }
  void ReturnFromBackground() override { fallback().ReturnFromBackground(); }
  HandlerId addManipulatedHandler(std::function<void()> handler) override {
    return fallback().addManipulatedHandler(std::move(handler));
  }
  void removeManipulatedHandler(HandlerId id) override { fallback().removeManipulatedHandler(id); }
};

// The whole game with trusted time and its advert network started; the adverts show through the
// desktop stand-in as full-screen panels.
class AdvertsPlayTest : public PlayableGame {
 protected:
  void SetUp() override {
    // Both resets come before the boot, so this run does not begin with an earlier test's adverts;
    // TearDown repeats them for the test that follows.
    AdNetworkController::resetForNewRun();
    LocalAdMediationService::shared().reset();
    // Set before any level is played, because the continue test answers the offer itself.
    declineContinueOffers = false;
    ASSERT_TRUE(bootToTheEnd());
    ASSERT_TRUE(stepSeconds([] { return AdNetworkController::instance().hasAdNetworkStarted(); }, 15));
    // The first video and interstitial load.
    ASSERT_TRUE(stepSeconds([] { return AdNetworkController::instance().isVideoAdAvailable(); }, 5));
  }
  void TearDown() override {
    // Passes no value for each key in kKeys, whichever test set it, so one test's settings are not
    // left for the next. A key newly used with setKey has to join that list.
    for (const char* key : kKeys) EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, key);
    AdNetworkController::resetForNewRun();
    LocalAdMediationService::shared().reset();
  }
  static void setKey(const char* key, const char* value) {
    EnvironmentController::instance().addEnvironmentValueForKey(std::string(value), key);
  }
  static bool advertShowing() { return MenuController::panelIsShowing(LocalAdvertPanel::kPanelName); }

  // Declared before its slot: members are destroyed in reverse order, so the slot goes while the
  // source it was installed with still exists. Both are built before SetUp runs, so the boot
  // already finds this source in place.
  TrustedNow trustedNow;
  SlotHandle trustedNowSlot = TrustedTimeSource::install(trustedNow);

  static constexpr const char* kKeys[] = {"continues available at level", "interstitials show at level",
                                          "interstitial minutes boot grace period", "interstitial minutes interval",
                                          "interstitial games interval"};
};

TEST_F(AdvertsPlayTest, AContinueForAVideoPlaysThroughTheStandInAndContinuesOnce) {
  // The key and the level started below are both 2, so the offer is tested at the first level that
  // allows it.
  setKey("continues available at level", "2");
  MapPanel::tryStartLevel(2, "", "main");
  ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 10));
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  // Emptying the wallet first makes the balance exactly 70, whatever the boot gave. The first
  // continue costs 100, so coins cannot pay and the video button has to be there.
  director->wallet().useCoins(director->coinCount());
  director->wallet().awardCoins(70, false, "test");
  director->endings().characterDiedEndLevel();
  ASSERT_TRUE(stepSeconds([] { return MenuController::panelIsShowing(ContinuePanel::kPanelName); }, 5));
  ContinuePanel* offer = findObjectOfType<ContinuePanel>();
  ASSERT_TRUE(offer->continueWithAdButton->activeSelf()) << "70 coins are 30 short of the first continue";

  offer->continueWithAdWasPressed();
  ASSERT_TRUE(stepSeconds(advertShowing, 2)) << "the stand-in shows the video full screen";
  EXPECT_EQ(director->continuesUsedThisLevel(), 0) << "nothing is granted while the video plays";
  ASSERT_TRUE(stepSeconds([] { return !advertShowing(); }, 10));
  // Waited for apart from the panel's closing, since the continue may come some frames after the
  // advert has gone.
  ASSERT_TRUE(stepSeconds([&] { return director->continuesUsedThisLevel() == 1; }, 3));
  EXPECT_EQ(director->coinCount(), 0) << "the coins held go with the video";
  EXPECT_FALSE(director->levelIsComplete);
  // A condition that is never true makes stepSeconds a plain wait. These 3 seconds give a second
  // grant time to arrive before the count is read again.
  stepSeconds([] { return false; }, 3);
  EXPECT_EQ(director->continuesUsedThisLevel(), 1) << "granted once";
  EXPECT_FALSE(MenuController::panelIsShowing(ContinuePanel::kPanelName));
  EXPECT_EQ(LocalAdMediationService::shared().shows(), 1);
}

TEST_F(AdvertsPlayTest, AfterALevelAnInterstitialShowsUntilTheNoAdvertsItemIsBought) {
  // Zero for the level, both waits and the games between adverts lets the very first win show one.
  for (const char* key : {"interstitials show at level", "interstitial minutes boot grace period",
                          "interstitial minutes interval", "interstitial games interval"}) {
    setKey(key, "0");
  }
  // Returns nothing, as the ASSERT macros require; a failed one leaves the lambda, not the test
  // around it.
  const auto winALevel = [this] {
    MapPanel::tryStartLevel(1, "", "main");
    ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 10));
    PlaytimeOverseer::instance()->levelCompleted();
    ASSERT_TRUE(stepSeconds([] { return MenuController::panelIsShowing(GameSuccessPanel::kPanelName); }, 15));
    stepSeconds([] { return false; }, 2);
    findObjectOfType<GameSuccessPanel>()->mapButtonWasPressed();
  };

  winALevel();
  ASSERT_TRUE(stepSeconds(advertShowing, 3)) << "the post-level interstitial";
  ASSERT_TRUE(stepSeconds([] { return MenuController::panelIsShowing(MapPanel::kPanelName) && !advertShowing(); }, 10));

  // Bought as the options screen buys it: the store's success records the durable item.
  EconomyController* economy = EconomyController::instance();
  bool bought = false;
  EconomyController::startPurchaseWithWaitUI(
      AdNetworkController::noAdsIAP,
      [&bought](const std::string& itemID) {
        EconomyController::instance()->unlockDurableItem(itemID);
        bought = true;
      },
      nullptr);
  ASSERT_TRUE(stepSeconds([&] { return bought; }, 5));
  EXPECT_TRUE(economy->durableItemIsUnlocked(AdNetworkController::noAdsIAP));

  // Counted after the purchase and before the second win, so an equal count at the end rules out
  // an advert that the panel check did not see.
  const int shows = LocalAdMediationService::shared().shows();
  winALevel();
  // Running the full 3 seconds without the condition coming true is the wanted result here; the
  // same wait found the advert after the first win.
  const bool advertAfterPurchase = stepSeconds(advertShowing, 3);
  EXPECT_FALSE(advertAfterPurchase) << "no interstitial once the item is bought";
  EXPECT_TRUE(stepSeconds([] { return MenuController::panelIsShowing(MapPanel::kPanelName); }, 5));
  EXPECT_EQ(LocalAdMediationService::shared().shows(), shows);
}

}  // namespace
}  // namespace carom
