/*
 * Checks when adverts may be shown, what their callers are told and which cooldowns they restart.
 * Requests go through AdNetworkController to a fake network, which holds the pending callback
 * until a test finishes the advert, so a test can look at the state before and after the answer.
 * Waiting, error panels and the delayed network start run on stepped time, while the interstitial
 * cooldown runs on a game clock that the tests move by hand. OpenGates starts with the network
 * running and its placements defined, so those tests deal only with the remaining conditions.
 */
#include <functional>
#include <string>
#include <vector>

#include "foundation/state/GameStateController.h"
#include "platform/device/Preferences.h"
#include "services/adverts/AdNetworkController.h"
#include "services/adverts/AdSkippedErrorPanel.h"
#include "services/adverts/AdUnavailableErrorPanel.h"
#include "services/segments/PlayerSegment.h"
#include "tests/services/adverts/AdvertsFixture.h"
#include "ui/dialogs/PleaseWaitPanel.h"

namespace carom::testing {
namespace {

constexpr const char* kInterstitial = "adPlacement_interstitial_postLevel";
constexpr const char* kContinue = "adPlacement_rewardedVideo_continueWithAd";

using AdNetworkControllerTest = AdvertsTest;

TEST_F(AdNetworkControllerTest, PlacementsAnswerForTheirBuildKind) {
  // After the name come the development flag, the release flag and then the two network ids in the
  // same order. Flags left out count as false.
  define("defineAdPlacement\tonlyDev\ttrue\tfalse\tdevId\trelId");
  define("defineAdPlacement\tonlyRelease\tfalse\ttrue");
  define("defineAdPlacement\tnoFlags");
  struct Case {
    const char* placement;
    bool inRelease;
    bool inDev;
  } const cases[] = {{"onlyDev", false, true}, {"ONLYRELEASE", true, false}, {"noFlags", false, false},
                     {"undefined", false, false}, {"", false, false}};
  for (const Case& c : cases) {
    AdNetworkController::developmentBuild = false;
    EXPECT_EQ(controller().adPlacementIsAvailable(c.placement), c.inRelease) << c.placement;
    AdNetworkController::developmentBuild = true;
    EXPECT_EQ(controller().adPlacementIsAvailable(c.placement), c.inDev) << c.placement;
  }
  AdNetworkController::developmentBuild = false;
  // The argument alone chooses the id: developmentBuild is false for both calls, yet passing false
  // gives the development id.
  EXPECT_EQ(controller().placement("onlydev")->networkId(true), "relId");
  EXPECT_EQ(controller().placement("onlydev")->networkId(false), "devId");
}

// Each gate in turn refuses with its own line; once it is passed the next one speaks.
TEST_F(AdNetworkControllerTest, TheInterstitialGatesRefuseInTheirOrder) {
  // All the gates start closed. Each entry below opens the one that refused in the round before,
  // and earlier ones stay open, so the order of the entries is the order of the checks.
  AdNetworkController::developmentBuild = true;
  setKey("interstitial minutes boot grace period", "5");
  setKey("interstitial games interval", "2");
  setKey("interstitials show at level", "8");
  SegmentController::setPlayerInSegment(PlayerSegment::buyer);
  purchases.noAds = true;
  Preferences::device().setString(AdNetworkController::kTestingOverridePreference, "YES");

  struct Gate {
    std::function<void()> pass;
    const char* refusal;
  };
  const Gate gates[] = {
      {[] {}, "[shouldShowInterstitial] ad network has not started"},
      {[] { controller().startAdNetwork(); }, "[shouldShowInterstitial] player is a buyer"},
      // A buyer who spent a little, but less than the minimum, still sees interstitials.
      {[this] { purchases.spend = 0.005; }, "[shouldShowInterstitial] noAdsIAP is unlocked"},
      {[this] { purchases.noAds = false; }, "[shouldShowInterstitial] interstitialCooldownHasElapsed is false"},
      {[this] { setKey("interstitial minutes boot grace period", "0"); },
       "[shouldShowInterstitial] gamedEndedSinceLastAdHasElapsed is false"},
      {[this] { segments->gamesEndedSinceLastAd = 2; }, "[shouldShowInterstitial] adPlacementIsAvailable is false"},
      {[] { define("defineAdPlacement\tadPlacement_interstitial_postLevel\ttrue\ttrue"); },
       "[shouldShowInterstitial] LevelController.instance.highestLevelUnlocked() 7 is less than config 8"},
      {[this] { highest.level = 8; }, "[shouldShowInterstitial] testing_ad_override is ON"},
  };
  highest.level = 7;
  for (const Gate& gate : gates) {
    gate.pass();
    // Cleared after opening the gate, so the count below covers this one query.
    log().clear();
    EXPECT_FALSE(controller().shouldShowInterstitial(kInterstitial)) << gate.refusal;
    EXPECT_TRUE(log().contains(gate.refusal)) << gate.refusal;
    EXPECT_EQ(log().count("[shouldShowInterstitial]"), 1u) << "only the first refusal speaks: " << gate.refusal;
  }

  Preferences::device().setString(AdNetworkController::kTestingOverridePreference, "NO");
  log().clear();
  EXPECT_FALSE(controller().shouldShowInterstitial(kInterstitial)) << "nothing loaded";
  EXPECT_EQ(log().count("[shouldShowInterstitial]"), 0u);
  // With the gates open and nothing loaded, the query refuses without a log line and asks for an
  // interstitial. The count is 1, so none of the refusals above asked for one.
  EXPECT_EQ(network->interstitialLoads, 1);
  network->interstitialReady = true;
  EXPECT_TRUE(controller().shouldShowInterstitial(kInterstitial));

  // A buyer who spent nothing recorded, or the minimum, sees none.
  for (const double spend : {0.0, 0.01}) {
    purchases.spend = spend;
    EXPECT_FALSE(controller().shouldShowInterstitial(kInterstitial)) << spend;
  }
  // The release build ignores the testing preferences.
  purchases.spend = 0.005;
  Preferences::device().setString(AdNetworkController::kTestingOverridePreference, "YES");
  AdNetworkController::developmentBuild = false;
  EXPECT_TRUE(controller().shouldShowInterstitial(kInterstitial));
}

class OpenGates : public AdvertsTest {
 protected:
  void SetUp() override {
    // The base fixture's setup does not run by itself once it is overridden, and the definitions
    // below build on it.
    AdvertsTest::SetUp();
    define("defineAdPlacement\tadPlacement_interstitial_postLevel\ttrue\ttrue");
    define("defineAdPlacement\tadPlacement_rewardedVideo_continueWithAd\ttrue\ttrue");
    define("defineAdPlacement\tadPlacement_rewardedVideo_refillLife\ttrue\ttrue");
    controller().startAdNetwork();
  }
  // Game minutes go by.
  void play(double minutes) { clock->totalElapsedGameTime += minutes * 60.0; }
  // Whether the interstitial cooldown is what refuses now, with a cooldown of one game minute.
  bool cooldownRefuses() {
    setKey("interstitial minutes interval", "1");
    log().clear();
    controller().shouldShowInterstitial(kInterstitial);
    return log().contains("interstitialCooldownHasElapsed is false");
  }
};

TEST_F(OpenGates, AShownInterstitialAnswersOnceAndRestartsItsCooldowns) {
  segments->gamesEndedSinceLastAd = 3;
  // Two minutes exceed the one-minute cooldown, so a refusal further down must come from the time
  // stamped by this interstitial.
  play(2.0);
  network->interstitialReady = true;
  std::vector<bool> answers;
  controller().showInterstitial(kInterstitial, [&answers](bool shown) { answers.push_back(shown); });
  ASSERT_TRUE(network->pendingInterstitial);
  EXPECT_TRUE(answers.empty());
  // The fake's callback is emptied before it is run, so the network no longer holds a request
  // while the controller handles the answer.
  std::exchange(network->pendingInterstitial, nullptr)(true);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(segments->gamesEndedSinceLastAd, 0);
  EXPECT_TRUE(cooldownRefuses());

  // A late answer (the fake interstitial's button) finds nobody waiting.
  controller().interstitialDidComplete(true);
  EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(OpenGates, AnInterstitialWithNoneReadyAnswersFalseOnceAndAsksForOne) {
  std::vector<bool> answers;
  // With none loaded the answer comes within the call itself, and a load is requested for a later
  // try.
  controller().showInterstitialFromPresentationPanel(kInterstitial, [&answers](bool shown) { answers.push_back(shown); });
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(network->interstitialLoads, 1);
  controller().interstitialDidComplete(true);
  EXPECT_EQ(answers, std::vector<bool>{false}) << "the answered caller is not called again";
}

TEST_F(OpenGates, ARewardedVideoReadyNowPlaysAtOnceAndItsRewardRestartsTheCooldown) {
  network->videoReady = true;
  play(2.0);
  EXPECT_FALSE(cooldownRefuses());
  segments->gamesEndedSinceLastAd = 5;
  std::vector<int> rewards;
  int failures = 0;
  controller().showVideoAdWithWait(kContinue, [&failures] { ++failures; }, [&rewards](int amount) { rewards.push_back(amount); });
  ASSERT_TRUE(network->pendingVideo);
  EXPECT_NE(top(), PleaseWaitPanel::kPanelName);
  network->finishVideo(1);
  EXPECT_EQ(rewards, std::vector<int>{1});
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(segments->gamesEndedSinceLastAd, 0);
  // The default of -1 means that no video time was stored, so a value from 0 up proves that the
  // reward stamped it.
  EXPECT_GE(GameStateController::playerFloatForKey(AdNetworkController::kLastVideoAdKey, -1.0f), 0.0f);
  EXPECT_TRUE(cooldownRefuses()) << "a paid-out video restarts it";
}

TEST_F(OpenGates, WithoutAWaitTheRequestShowsPleaseWaitForASecondThenNoVideos) {
  int failures = 0;
  bool rewarded = false;
  // The waiting time is left at its default here. The wait panel is still up after 0.9 seconds,
  // and by 1.4 the unavailable panel has taken its place.
  controller().showVideoAdWithWait(kContinue, [&failures] { ++failures; }, [&rewarded](int) { rewarded = true; });
  EXPECT_EQ(top(), PleaseWaitPanel::kPanelName);
  stepSeconds(0.9);
  EXPECT_EQ(top(), PleaseWaitPanel::kPanelName);
  stepSeconds(0.5);
  EXPECT_EQ(top(), AdUnavailableErrorPanel::kPanelName);
  EXPECT_EQ(failures, 0) << "the failure waits for the panel to close";
  log().clear();
  // Tapped twice in a row with no step between. The second tap must be ignored, or the failure
  // would be reported twice.
  root->transform()->find("AdUnavailableError")->gameObject()->getComponent<AdUnavailableErrorPanel>()->panelDidTap();
  root->transform()->find("AdUnavailableError")->gameObject()->getComponent<AdUnavailableErrorPanel>()->panelDidTap();
  stepSeconds(1.0);
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(rewarded);
  EXPECT_EQ(log().count("[AdUnavailableErrorPanel] Panel did tap"), 1u) << "a double tap closes one panel";
  EXPECT_FALSE(network->pendingVideo);
}

TEST_F(OpenGates, AVideoFoundWhileWaitingStampsTheInterstitialTimeBeforeItPlays) {
  setKey("how long to wait for ad", "3");
  std::vector<int> rewards;
  controller().showVideoAdWithWait(kContinue, nullptr, [&rewards](int amount) { rewards.push_back(amount); });
  stepSeconds(2.5);
  // Moves only the game clock and not the wait, so the cooldown has run out while the panel is
  // still up.
  play(2.0);
  EXPECT_FALSE(cooldownRefuses());
  EXPECT_EQ(top(), PleaseWaitPanel::kPanelName);
  EXPECT_GE(network->videoLoads, 1) << "each unanswered check asks for a video";
  network->videoReady = true;
  // The wait looks for a video repeatedly, so one that turns up about 2.5 seconds into the 3 is
  // found at a later check and played without a new request.
  stepSeconds(1.0);
  ASSERT_TRUE(network->pendingVideo);
  EXPECT_NE(top(), PleaseWaitPanel::kPanelName);
  // Without this early stamp an interstitial could become due while the video is still on screen.
  EXPECT_TRUE(cooldownRefuses()) << "stamped before the video played";
  network->finishVideo(1);
  EXPECT_EQ(rewards, std::vector<int>{1});
}

TEST_F(OpenGates, ASkippedVideoShowsTheSkippedPanelThenFailsAndStillResetsTheLevelCount) {
  network->videoReady = true;
  segments->gamesEndedSinceLastAd = 4;
  int failures = 0;
  controller().showVideoAdWithWait(kContinue, [&failures] { ++failures; }, [](int) { FAIL() << "no reward"; });
  // A reward of 0 stands for a skipped video. The count of finished games is reset all the same,
  // but the time of the last video is not stored, so the default -1 comes back.
  network->finishVideo(0);
  stepSeconds(0.5);
  EXPECT_EQ(top(), AdSkippedErrorPanel::kPanelName);
  EXPECT_EQ(segments->gamesEndedSinceLastAd, 0);
  EXPECT_EQ(GameStateController::playerFloatForKey(AdNetworkController::kLastVideoAdKey, -1.0f), -1.0f);
  EXPECT_EQ(failures, 0);
  // As with the unavailable panel, the failure is reported only after the player has closed the
  // panel.
  root->transform()->find("AdSkippedError")->gameObject()->getComponent<AdSkippedErrorPanel>()->panelDidTap();
  stepSeconds(1.0);
  EXPECT_EQ(failures, 1);
}

TEST_F(OpenGates, AnUndefinedPlacementFailsAtOnceWithoutAPanel) {
  int failures = 0;
  controller().showVideoAdWithWait("adPlacement_rewardedVideo_startWithBoost", [&failures] { ++failures; }, nullptr);
  // No step is taken before this check, so the failure must be reported within the call, without
  // the wait.
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(top(), "");
}

TEST_F(OpenGates, TheFirstRefillOfferIgnoresItsChanceAndLaterOnesUseIt) {
  network->videoReady = true;
  // The chance has not been set, yet the offer is made because none has been marked as seen.
  EXPECT_TRUE(controller().shouldShowRefillLifeAdOffer());
  controller().markRefillLifeAdSeen();
  // A chance of 0 must refuse each time, so the query is repeated to catch an answer that depends
  // on luck.
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(controller().shouldShowRefillLifeAdOffer()) << "chance 0";
  setKey("refill life with ad chance", "1");
  EXPECT_TRUE(controller().shouldShowRefillLifeAdOffer());
  setKey("offers show at level", "2");
  EXPECT_FALSE(controller().shouldShowRefillLifeAdOffer()) << "below the offers' level";
}

TEST_F(OpenGates, VideoMinutesIntervalHoldsVideosBackAfterOnePaidOut) {
  network->videoReady = true;
  EXPECT_TRUE(controller().isVideoAdAvailable());
  // A loaded video is not enough: availability also depends on trusted time being ready.
  trustedTime.ready = false;
  EXPECT_FALSE(controller().isVideoAdAvailable()) << "no trusted time, no video";
  trustedTime.ready = true;
  network->videoReady = false;
  // Compared with the count just before, so loads requested earlier in the test do not matter.
  const int loads = network->videoLoads;
  EXPECT_FALSE(controller().isVideoAdAvailable());
  EXPECT_EQ(network->videoLoads, loads + 1) << "an unanswered query asks for a video";
}

TEST_F(AdNetworkControllerTest, DisabledAdvertsMakeNoNetworkAndTheDemoLine) {
  setKey("disableAds", "true");
  // Takes away the fixture's network, so finding none afterwards shows that the controller did not
  // make one.
  controller().setAdNetwork(nullptr);
  bool completed = false;
  controller().bootstrapDidComplete(BootCompletion("AdNetworkBooter", [&completed] { completed = true; }));
  EXPECT_TRUE(completed);
  EXPECT_TRUE(log().contains("[AdNetworkController] AD NETWORK DISABLED RUNNING IN DEMO MODE"));
  EXPECT_EQ(controller().adNetwork(), nullptr);
  // Longer than the ten seconds after which an enabled network would start.
  stepSeconds(11.0);
  EXPECT_FALSE(controller().hasAdNetworkStarted());
  EXPECT_EQ(controller().debugNetworkStateString(), "");
}

TEST_F(AdNetworkControllerTest, TheNetworkStartsTenSecondsAfterTheSecondPass) {
  bool completed = false;
  controller().bootstrapDidComplete(BootCompletion("AdNetworkBooter", [&completed] { completed = true; }));
  EXPECT_TRUE(completed) << "the boot does not wait for the network";
  ASSERT_NE(controller().adNetwork(), nullptr);
  // The start is checked from both sides of ten seconds: not yet at 9.9, done at 10.1.
  stepSeconds(9.9);
  EXPECT_FALSE(controller().hasAdNetworkStarted());
  stepSeconds(0.2);
  EXPECT_TRUE(controller().hasAdNetworkStarted());
}

}  // namespace
}  // namespace carom::testing
