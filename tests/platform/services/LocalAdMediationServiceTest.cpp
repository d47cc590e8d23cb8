/*
 * Takes the shared LocalAdMediationService through loading, showing and ending adverts and checks
 * which callbacks it reports, and in what order. Answers travel through MainThreadQueue and not
 * inside the call that asked for them, so the tests call frames() to drain the queue once for each
 * frame. Two Recorder listeners, one for interstitials and one for rewarded adverts, turn
 * callbacks into strings that can be compared as a list. The service and the queue outlive a test,
 * so the fixture resets both before and after each one.
 */
#include "platform/services/LocalAdMediationService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/MainThreadQueue.h"

namespace carom {
namespace {

// Every callback as "unit.event", in order.
class Recorder : public AdUnitListener {
 public:
  void onLoaded(const std::string& unit, const AdInfo&) override { events.push_back(unit + ".loaded"); }
  void onLoadFailed(const std::string& unit, const AdError& error) override {
    events.push_back(unit + ".loadFailed:" + std::to_string(error.code));
  }
  void onDisplayed(const std::string& unit, const AdInfo&) override { events.push_back(unit + ".displayed"); }
  void onClicked(const std::string& unit, const AdInfo&) override { events.push_back(unit + ".clicked"); }
  void onHidden(const std::string& unit, const AdInfo&) override { events.push_back(unit + ".hidden"); }
  void onDisplayFailed(const std::string& unit, const AdError&, const AdInfo&) override {
    events.push_back(unit + ".displayFailed");
  }
  void onReceivedReward(const std::string& unit, const std::string&, int amount, const AdInfo&) override {
    events.push_back(unit + ".reward:" + std::to_string(amount));
  }
  std::vector<std::string> events;
};

class LocalAdMediationServiceTest : public ::testing::Test {
 protected:
  // The frame counts set here are what the tests count on: a load answers after 3 frames, and an
  // advert shown with no display installed ends by itself after 5. Subscriptions come after the
  // reset, as they also do in the reset test below.
  void SetUp() override {
    MainThreadQueue::clear();
    service.reset();
    service.setFillFrames(3);
    service.setUnseenFrames(5);
    service.subscribeInterstitialCallbacks(interstitial);
    service.subscribeRewardedCallbacks(rewarded);
  }
  void TearDown() override {
    service.reset();
    // Cleared last, so that no queued answer, which may refer to a finished test's locals, runs
    // during the next test.
    MainThreadQueue::clear();
  }
  // One frame's worth of main-thread work.
  static void frames(int count) {
    for (int i = 0; i < count; ++i) MainThreadQueue::drain();
  }

  LocalAdMediationService& service = LocalAdMediationService::shared();
  std::shared_ptr<Recorder> interstitial = std::make_shared<Recorder>();
  std::shared_ptr<Recorder> rewarded = std::make_shared<Recorder>();
};

TEST_F(LocalAdMediationServiceTest, ALoadFillsOnALaterFrameOrFailsAsTold) {
  bool initialised = false;
  service.initialize([&initialised] { initialised = true; });
  EXPECT_FALSE(initialised) << "never inside the call";
  frames(1);
  EXPECT_TRUE(initialised);

  // Applies to one load only: the first answers with a failure after its three frames and leaves
  // nothing ready, and the second fills normally.
  service.setLoadFailures(1);
  service.loadRewardedAd("r");
  frames(3);
  EXPECT_EQ(rewarded->events, std::vector<std::string>{"r.loadFailed:204"});
  EXPECT_FALSE(service.isRewardedAdReady("r"));
  service.loadRewardedAd("r");
  // Two of the three fill frames, so the advert must not be ready yet; the next frame completes
  // it.
  frames(2);
  EXPECT_FALSE(service.isRewardedAdReady("r")) << "still filling";
  frames(1);
  EXPECT_TRUE(service.isRewardedAdReady("r"));
  EXPECT_FALSE(service.isRewardedAdReady("other"));
  EXPECT_EQ(rewarded->events.back(), "r.loaded");
}

TEST_F(LocalAdMediationServiceTest, EachEndingOfAShownAdvertReportsItsCallbacksInOrder) {
  struct Case {
    bool rewarded;
    LocalAdvertEnd end;
    std::vector<std::string> after;
  };
  // A reward comes between displayed and hidden, and only for a rewarded advert that was watched.
  // Closing early earns none, nor does watching an interstitial.
  const Case cases[] = {
      {true, LocalAdvertEnd::Watched, {"u.displayed", "u.reward:1", "u.hidden"}},
      {true, LocalAdvertEnd::ClosedEarly, {"u.displayed", "u.hidden"}},
      {false, LocalAdvertEnd::Clicked, {"u.displayed", "u.clicked", "u.hidden"}},
      {false, LocalAdvertEnd::Watched, {"u.displayed", "u.hidden"}},
  };
  for (const Case& c : cases) {
    Recorder& events = c.rewarded ? *rewarded : *interstitial;
    c.rewarded ? service.loadRewardedAd("u") : service.loadInterstitial("u");
    frames(3);
    // Drops the "u.loaded" entry, and whatever the previous case left, so that only the events of
    // showing are compared.
    events.events.clear();
    service.setUnseenEnd(c.end);
    c.rewarded ? service.showRewardedAd("u") : service.showInterstitial("u");
    EXPECT_TRUE(events.events.empty());
    // Showing uses the advert up at once, before its first callback has arrived, so a second show
    // would need a new load.
    EXPECT_FALSE(c.rewarded ? service.isRewardedAdReady("u") : service.isInterstitialReady("u")) << "shown once";
    // Enough for the display callback and the five unseen frames, with some to spare.
    frames(10);
    EXPECT_EQ(events.events, c.after);
  }
}

TEST_F(LocalAdMediationServiceTest, TheInstalledDisplayShowsTheAdvertAndEndsItOnce) {
  std::function<void(LocalAdvertEnd)> end;
  LocalAdvert shown;
  // The display gets the advert and a function to call when it is over. Keeping that function lets
  // the test decide when and how the advert ends.
  service.setDisplay([&](const LocalAdvert& advert, std::function<void(LocalAdvertEnd)> ended) {
    shown = advert;
    end = std::move(ended);
  });
  service.loadRewardedAd("r");
  frames(3);
  service.showRewardedAd("r");
  // The display, too, is called on the next frame and not from inside showRewardedAd().
  frames(1);
  ASSERT_TRUE(end);
  EXPECT_TRUE(shown.rewarded);
  EXPECT_EQ(shown.adUnitId, "r");
  end(LocalAdvertEnd::Watched);
  // A second ending is ignored: the list below has one reward and one hidden, both from the first
  // call.
  end(LocalAdvertEnd::ClosedEarly);
  frames(5);
  EXPECT_EQ(rewarded->events, (std::vector<std::string>{"r.loaded", "r.displayed", "r.reward:1", "r.hidden"}));
}

TEST_F(LocalAdMediationServiceTest, ShowingWithoutAnAdvertReadyFailsToDisplay) {
  service.showInterstitial("i");
  frames(1);
  EXPECT_EQ(interstitial->events, std::vector<std::string>{"i.displayFailed"});
  service.loadInterstitial("i");
  frames(3);
  // Now an advert is ready but the display itself is told to fail. The listener gets the same
  // callback as with nothing loaded, and shows() counts neither attempt.
  service.setDisplayFails(true);
  service.showInterstitial("i");
  frames(1);
  EXPECT_EQ(interstitial->events.back(), "i.displayFailed");
  EXPECT_EQ(service.shows(), 0);
}

TEST_F(LocalAdMediationServiceTest, AResetDropsAnswersStillUnderWay) {
  service.loadInterstitial("i");
  service.reset();
  // Subscribed again so that a late answer would be recorded. Forty frames go far past the three
  // that the load needed.
  service.subscribeInterstitialCallbacks(interstitial);
  frames(40);
  EXPECT_TRUE(interstitial->events.empty());
}

}  // namespace
}  // namespace carom
