/*
 * Checks the advert offers, the panels shown around an advert and the notices for a skipped or
 * unavailable one. ScriptedAdverts fills the Adverts slot while the fixture lives and answers a
 * video request at once, so a test picks the outcome through its flags and reads the requested
 * placements from asked. The panels themselves are real ones hung under the root of ScreensTest,
 * after which the menu is booted again. The full-screen advert test bypasses the script and opens
 * LocalAdvertPanel directly, with time alone deciding when the advert ends.
 */
#include <functional>
#include <string>
#include <vector>

#include "economy/catalogue/EconomyController.h"
#include "economy/rewards/ChestReveal.h"
#include "foundation/clock/GameCalendar.h"
#include "platform/services/LocalAdMediationService.h"
#include "screens/LevelScreens.h"
#include "screens/adverts/AdvertScreenTemplates.h"
#include "screens/adverts/EarnCoinsAdOffer.h"
#include "screens/adverts/InterstitialPresentationPanel.h"
#include "screens/adverts/LastLifeAdPanel.h"
#include "screens/levelsuccess/GameSuccessPanel.h"
#include "services/adverts/AdNetworkController.h"
#include "services/adverts/AdSkippedErrorPanel.h"
#include "services/adverts/AdUnavailableErrorPanel.h"
#include "services/adverts/AdvertPanelTemplates.h"
#include "services/adverts/InterstitialPresentation.h"
#include "services/adverts/LocalAdvertPanel.h"
#include "tests/playfield/director/ServiceRecorders.h"
#include "tests/screens/ScreensFixture.h"

namespace carom::testing {
namespace {

// Every placement is available and offers may show; each video pays out unless told to skip.
class ScriptedAdverts : public Adverts {
 public:
  bool adPlacementIsAvailable(const std::string&) override { return true; }
  bool shouldShowEarnCoinsAdOffer() override { return earnCoinsAllowed; }
  // Answers inside the call, so a test sees the outcome right after the press. The placement is
  // recorded for a skipped video too, and an empty callback is passed over.
  void showVideoAdWithWait(const std::string& placement, std::function<void()> onFail, Reward completion) override {
    asked.push_back(placement);
    if (skip) {
      if (onFail) onFail();
    } else if (completion) {
      completion(1);
    }
  }
  bool earnCoinsAllowed = true;
  bool skip = false;
  std::vector<std::string> asked;
};

class KeptReveal : public ChestReveal {
 public:
  // Completes before it returns, as if the chest had been opened and closed at once, so the
  // caller's follow-up needs no settle.
  void showChestOpen(const std::vector<std::string>& rewards, std::string_view source, BoxType,
                     std::function<void()> completion) override {
    // Appends instead of replacing, so a second grant would show up as extra entries in an exact
    // comparison.
    shown.insert(shown.end(), rewards.begin(), rewards.end());
    sources.emplace_back(source);
    if (completion) completion();
  }
  std::vector<std::string> shown;
  std::vector<std::string> sources;
};

class AdvertPanels : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // The controller's state is static and outlives a fixture, so it is reset both here and in
    // TearDown.
    AdNetworkController::resetForNewRun();
    AdvertScreenTemplates::registerAll();
    AdvertPanelTemplates::registerAll();
    for (const char* name : {"InterstitialPresentationPanel", "LastLifeAdPanel", "AdSkippedError", "AdUnavailableError",
                             "LocalAdvert"}) {
      instantiate(name, root->transform())->setName(name);
    }
    // The base SetUp has booted the menu already; this second boot takes in the panels added just
    // above.
    menu->bootstrap();
  }
  void TearDown() override {
    AdNetworkController::resetForNewRun();
    ScreensTest::TearDown();
  }

  ScriptedAdverts adverts;
  // Filled while the fixture is being constructed, before SetUp runs. It stays below adverts so
  // that it is destroyed first and the slot does not outlive the object.
  Installed<Adverts> advertsSlot{adverts};
};

TEST_F(AdvertPanels, TheLastHeartOfferWavesAsksForItsVideoAndClosesWhenDeclined) {
  LastLifeAdPanel::showLastLifeAdPanel(2, "b", "main");
  settle(0.5);
  ASSERT_EQ(top(), LastLifeAdPanel::kPanelName);
  LastLifeAdPanel& offer = *panel<LastLifeAdPanel>("LastLifeAdPanel");
  EXPECT_EQ(offer.level, 2);
  EXPECT_EQ(offer.revision, "b");
  // Half a second after opening, the character still holds the static pose; the moving wave is
  // expected after one more second.
  EXPECT_EQ(offer.characterState(), "Character_UI_WaveHelloStatic");
  settle(1.0);
  EXPECT_EQ(offer.characterState(), "Character_UI_WaveHello");
  capture("last_life_advert.png");

  adverts.skip = true;
  press("LastLifeAdPanel/Card/Watch");
  EXPECT_EQ(adverts.asked, std::vector<std::string>{LastLifeAdPanel::kPlacement});
  // The failure callback has already run inside the press, so this wait is for the panel to move
  // out.
  settle(1.0);
  EXPECT_NE(top(), LastLifeAdPanel::kPanelName) << "a failed video closes the offer";

  // Opens the offer afresh to take the other way out, the player's own refusal, which asks for no
  // video.
  LastLifeAdPanel::showLastLifeAdPanel(2, "", "main");
  settle(1.0);
  press("LastLifeAdPanel/Card/NoThanks");
  settle(1.0);
  EXPECT_NE(top(), LastLifeAdPanel::kPanelName);
}

TEST_F(AdvertPanels, TheUpsellPassesTheAdvertsAnswerOnOnceItHasClosed) {
  // Runs the same flow with purchases off and on. Off, the panel closes by itself and passes the
  // answer on; on, it stays with its PostAd part and answers after the player closes it.
  for (const bool purchases : {false, true}) {
    setKey("enable iaps", purchases ? "true" : "false");
    // The callback holds this by reference, so the answer has to arrive before the round ends;
    // both branches check that it did.
    std::vector<bool> answers;
    InterstitialPresentationPanel::presentInterstitial(Adverts::kPostLevelInterstitial,
                                                       [&answers](bool shown) { answers.push_back(shown); });
    settle(1.0);
    ASSERT_EQ(top(), InterstitialPresentation::kPanelName) << purchases;
    EXPECT_TRUE(shows("InterstitialPresentationPanel/Card/PreAd"));
    // The reference can be empty, so it is tested before the button's state is read.
    EXPECT_FALSE(close->closeButton.get() && close->closeButton->activeSelf()) << "no way out before the advert";
    // No network has started: the advert answers not shown.
    settle(2.5);
    if (!purchases) {
      EXPECT_NE(top(), InterstitialPresentation::kPanelName) << "without purchases the panel closes after the advert";
      EXPECT_EQ(answers, std::vector<bool>{false});
      continue;
    }
    ASSERT_EQ(top(), InterstitialPresentation::kPanelName);
    EXPECT_TRUE(shows("InterstitialPresentationPanel/Card/PostAd"));
    EXPECT_FALSE(shows("InterstitialPresentationPanel/Card/PreAd"));
    // Whether a starter pack is active depends on the catalogue, so the expected value is worked
    // out instead of fixed.
    EXPECT_EQ(shows("InterstitialPresentationPanel/Card/PostAd/StarterPack"),
              EconomyController::getActiveStarterPack() != nullptr);
    capture("upsell_after_advert.png");
    EXPECT_TRUE(answers.empty()) << "answered once the panel has moved out";
    close->closeButtonWasPressed();
    settle(1.0);
    EXPECT_EQ(answers, std::vector<bool>{false});
  }
}

TEST_F(AdvertPanels, TheEarnCoinsOfferShowsWhenAllowedAndGrantsOnlyAPaidOutVideo) {
  KeptReveal reveal;
  Installed<ChestReveal> revealSlot(reveal);
  setKey(EarnCoinsAdOffer::kRewardKey, "coins:50");
  // The banner gets a bare holder instead of a success screen, which lets the test call
  // tryShowOffer itself.
  GameObject* holder = GameObject::create("Holder", root->transform());
  holder->addComponent<RectTransform>();
  EarnCoinsAdOffer* offer = AdvertScreenTemplates::earnCoinsBanner(holder->transform(), {0, 0});

  adverts.earnCoinsAllowed = false;
  // The return value and the object's active state must agree: false hides the banner and true
  // shows it.
  EXPECT_FALSE(offer->tryShowOffer());
  EXPECT_FALSE(offer->gameObject()->activeSelf());
  adverts.earnCoinsAllowed = true;
  EXPECT_TRUE(offer->tryShowOffer());
  EXPECT_TRUE(offer->gameObject()->activeSelf());

  adverts.skip = true;
  offer->earnButtonWasPressed();
  EXPECT_TRUE(reveal.shown.empty()) << "a skipped video grants nothing";
  // The banner stays after a skipped video, so the player can try again.
  EXPECT_TRUE(offer->gameObject()->activeSelf());

  // Set before the paid-out video because the grant restarts a cooldown measured against it. With
  // ten minutes to wait and none gone by, it cannot have elapsed at the end of the test.
  setKey("earn coins with ad minutes interval", "10");
  adverts.skip = false;
  offer->earnButtonWasPressed();
  // An exact match over both presses: one entry from the paid-out video and nothing left from the
  // skipped one.
  EXPECT_EQ(reveal.shown, std::vector<std::string>{"coins:50"});
  EXPECT_EQ(reveal.sources, std::vector<std::string>{EarnCoinsAdOffer::kPlacement});
  EXPECT_FALSE(offer->gameObject()->activeSelf());
  EXPECT_FALSE(GameCalendar::earnCoinsAdCooldownHasElapsed()) << "the cooldown restarts";
}

TEST_F(AdvertPanels, TheSuccessScreenCarriesTheEarnCoinsBannerWhenItsOfferAllowsIt) {
  LevelScreens::registerAll();
  instantiate(GameSuccessPanel::kPanelName, root->transform())->setName(GameSuccessPanel::kPanelName);
  // The success panel is not among those the fixtures create, so the menu has to be booted once
  // more to know it.
  menu->bootstrap();
  // The same panel is shown twice, first refused and then allowed, so the banner's state has to be
  // worked out again on each showing.
  for (const bool allowed : {false, true}) {
    adverts.earnCoinsAllowed = allowed;
    GameSuccessPanel::showGameSuccess(true);
    settle(1.5);
    ASSERT_EQ(top(), GameSuccessPanel::kPanelName);
    EXPECT_EQ(shows("GameSuccessPanel/Card/EarnCoinsOffer"), allowed);
    if (allowed) capture("success_earn_coins.png");
    // The panel has to leave the stack, or the next round would not open it anew.
    MenuController::popUI();
    settle(1.0);
  }
}

// The stand-in's advert and the rewarded flow's notices, drawn for a person to look at.
TEST_F(AdvertPanels, TheAdvertAndItsNoticesDrawFullScreen) {
  std::vector<LocalAdvertEnd> ends;
  LocalAdvertPanel::present(LocalAdvert{.rewarded = true, .adUnitId = "unit", .seconds = 5.0f},
                            [&ends](LocalAdvertEnd end) { ends.push_back(end); });
  settle(1.0);
  ASSERT_EQ(top(), LocalAdvertPanel::kPanelName);
  // One of the five seconds has gone by, which leaves 4.
  EXPECT_EQ(text("LocalAdvert/Countdown"), "Reward in 4");
  capture("advert_rewarded.png");
  press("LocalAdvert/Content");
  EXPECT_TRUE(ends.empty()) << "a rewarded advert is not tapped through";
  // 1.0 and 4.5 seconds make 5.5, past the advert's length of 5, so it ends as watched without a
  // press.
  settle(4.5);
  EXPECT_EQ(ends, std::vector<LocalAdvertEnd>{LocalAdvertEnd::Watched});

  LocalAdvertPanel::present(LocalAdvert{.rewarded = false, .adUnitId = "unit", .seconds = 5.0f},
                            [&ends](LocalAdvertEnd end) { ends.push_back(end); });
  settle(1.0);
  // The count is the same 5 - 1 = 4; the wording alone differs for an advert without a reward.
  EXPECT_EQ(text("LocalAdvert/Countdown"), "Closes in 4");
  press("LocalAdvert/Close");
  // The second press must add no second ending. The list spans both adverts, so Watched stays in
  // front of a single ClosedEarly.
  press("LocalAdvert/Close");
  EXPECT_EQ(ends, (std::vector<LocalAdvertEnd>{LocalAdvertEnd::Watched, LocalAdvertEnd::ClosedEarly}));

  // No follow-up is passed, as the notice is opened here just to be drawn and closed.
  AdSkippedErrorPanel::showAdSkippedError(nullptr);
  settle(1.0);
  capture("advert_skipped.png");
  close->closeButtonWasPressed();
  settle(1.0);
  AdUnavailableErrorPanel::showAdUnavailableError(nullptr);
  settle(1.0);
  capture("advert_unavailable.png");
  EXPECT_EQ(top(), AdUnavailableErrorPanel::kPanelName);
}

}  // namespace
}  // namespace carom::testing
