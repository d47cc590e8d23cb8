/*
 * Drives the AppLovin MAX wrapper against a scripted mediation service and checks when it loads,
 * what it answers and how often. SetUp starts the wrapper and then plays the initialised callback,
 * after which the wrapper's listeners are subscribed and both ad kinds have been asked for. Tests
 * take those listeners from the service and fire events on them as the SDK would. Time moves
 * through TestGame in quarter-second frames, which is what lets retries and the reward grace run
 * out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/config/EnvironmentController.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/AdMediationService.h"
#include "services/adverts/AppLovinMaxWrapper.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

// A mediation service the test drives by hand: it records loads and shows and the test plays the
// service's callbacks.
class ScriptedMediation : public AdMediationService {
 public:
  void setSdkKey(const std::string& key) override { sdkKey = key; }
  void setUserId(const std::string&) override {}
  void setDoNotSell(bool value) override { doNotSell = value; }
  void setIsAgeRestrictedUser(bool) override {}
  void setVerboseLogging(bool) override {}
  // The callback is held until the test plays it, which lets SetUp look at the state between
  // starting and being initialised.
  void initialize(std::function<void()> initialised) override { pendingInit = std::move(initialised); }
  bool isInitialized() const override { return !pendingInit; }
  void subscribeInterstitialCallbacks(std::weak_ptr<AdUnitListener> l) override { interstitial = std::move(l); }
  void subscribeRewardedCallbacks(std::weak_ptr<AdUnitListener> l) override { rewarded = std::move(l); }
  // Loads are recorded as game times rather than a count, so the back-off test can measure the
  // delay between a failure and its retry.
  void loadInterstitial(const std::string&) override { interstitialLoads.push_back(Time::time()); }
  bool isInterstitialReady(const std::string&) const override { return interstitialReady; }
  void showInterstitial(const std::string&) override { ++interstitialShows; }
  void loadRewardedAd(const std::string&) override { rewardedLoads.push_back(Time::time()); }
  bool isRewardedAdReady(const std::string&) const override { return rewardedReady; }
  void showRewardedAd(const std::string&) override { ++rewardedShows; }
  void showMediationDebugger() override {}

  // The service keeps weak pointers, so the listener must be subscribed and still owned elsewhere
  // when this is called. Before the initialised callback has run, lock() gives null and the
  // dereference is invalid.
  AdUnitListener& interstitialEvents() const { return *interstitial.lock(); }
  AdUnitListener& rewardedEvents() const { return *rewarded.lock(); }

  std::string sdkKey;
  bool doNotSell = false;
  std::function<void()> pendingInit;
  std::weak_ptr<AdUnitListener> interstitial;
  std::weak_ptr<AdUnitListener> rewarded;
  std::vector<double> interstitialLoads;
  std::vector<double> rewardedLoads;
  bool interstitialReady = false;
  bool rewardedReady = false;
  int interstitialShows = 0;
  int rewardedShows = 0;
};

const AdInfo kInfo{.adUnitIdentifier = "unit", .networkName = "test"};

// A quarter-second frame step keeps the back-off arithmetic exact.
class AppLovinMaxWrapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnvironmentController::instance().addEnvironmentValueForKey(std::string("secret-key"), AppLovinMaxWrapper::kSdkKey);
    wrapper.startAdNetwork(false);
    EXPECT_FALSE(service.interstitial.lock()) << "callbacks wait for the initialised answer";
    // Emptying pendingInit before calling it makes isInitialized() true while the callback runs.
    std::exchange(service.pendingInit, nullptr)();
  }
  void TearDown() override {
    EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, AppLovinMaxWrapper::kSdkKey);
  }
  void stepSeconds(double seconds) { test.step(static_cast<int>(seconds / kStep + 0.5)); }

  // A quarter is exact in binary, so sums of steps carry no rounding error and the retry delays
  // can be compared exactly. One second is four steps.
  static constexpr double kStep = 0.25;
  TestGame test{kStep};
  AnimationHelper* helper = GameObject::create("AnimationHelper")->addComponent<AnimationHelper>();
  // The wrapper is built with a reference to this service, so the service must be declared first
  // and outlive it.
  ScriptedMediation service;
  AppLovinMaxWrapper wrapper{service, false};
};

TEST_F(AppLovinMaxWrapperTest, StartSetsTheKeyAndLoadsBothUnitsOnceInitialised) {
  EXPECT_EQ(service.sdkKey, "secret-key");
  EXPECT_TRUE(service.doNotSell);
  EXPECT_EQ(service.interstitialLoads.size(), 1u);
  EXPECT_EQ(service.rewardedLoads.size(), 1u);
  EXPECT_FALSE(test.log().contains("secret-key"));
}

// The delay after the nth failure in a row is 2 to the power n-1 seconds until it reaches 64,
// where it stays: the seventh and eighth failures both wait 64. Interstitials and rewarded videos
// follow the same schedule with separate counts, since the rewarded pass begins again at 1 second.
TEST_F(AppLovinMaxWrapperTest, FailedLoadsRetryAfterADoublingDelayCappedAtAMinute) {
  for (const bool rewarded : {false, true}) {
    std::vector<double>& loads = rewarded ? service.rewardedLoads : service.interstitialLoads;
    AdUnitListener& events = rewarded ? service.rewardedEvents() : service.interstitialEvents();
    const std::vector<double> expected{1, 2, 4, 8, 16, 32, 64, 64};
    for (std::size_t failure = 0; failure < expected.size(); ++failure) {
      const std::size_t before = loads.size();
      const double failedAt = Time::time();
      events.onLoadFailed("unit", AdError{.code = 204, .message = "No Fill"});
      // Stops one frame short of the due time to prove the retry is not early, then takes the last
      // frame. For a 4 second delay that is 15 frames without a load, and the load on the 16th.
      stepSeconds(expected[failure] - kStep);
      EXPECT_EQ(loads.size(), before) << "retry " << failure << " came early";
      stepSeconds(kStep);
      ASSERT_EQ(loads.size(), before + 1) << "retry " << failure;
      EXPECT_DOUBLE_EQ(loads.back() - failedAt, expected[failure]) << (rewarded ? "rewarded " : "interstitial ") << failure;
    }
    // A load that succeeds starts the count again.
    events.onLoaded("unit", kInfo);
    // The last delay was 64 seconds, so a retry within 1 second shows that the successful load
    // reset the count.
    events.onLoadFailed("unit", AdError{.code = 204, .message = "No Fill"});
    const std::size_t before = loads.size();
    stepSeconds(1.0);
    EXPECT_EQ(loads.size(), before + 1);
  }
}

// A click and the close after it would both report success, yet the caller must hear one answer.
// Likewise a close after a failed display must not add a second answer. Comparing whole vectors
// checks the value and the number of answers together.
TEST_F(AppLovinMaxWrapperTest, AnInterstitialCountsAsShownWhenClosedOrClickedAndAnswersOnce) {
  struct Case {
    const char* name;
    std::vector<const char*> callbacks;
    std::vector<bool> answers;
  };
  const Case cases[] = {
      {"closed after showing", {"displayed", "hidden"}, {true}},
      {"clicked, then closed", {"displayed", "clicked", "hidden"}, {true}},
      {"failed to show", {"displayFailed", "hidden"}, {false}},
  };
  service.interstitialReady = true;
  for (const Case& c : cases) {
    std::vector<bool> answers;
    wrapper.showInterstitial(nullptr, [&answers](bool shown) { answers.push_back(shown); });
    // Counted after the show call and before the callbacks, so the difference covers the events
    // alone. A failed display followed by a close must also add exactly one load, not two.
    const std::size_t loadsBefore = service.interstitialLoads.size();
    // Copying into a std::string makes the comparisons below compare text; two const char pointers
    // would compare addresses.
    for (const std::string callback : c.callbacks) {
      AdUnitListener& events = service.interstitialEvents();
      if (callback == "displayed") events.onDisplayed("unit", kInfo);
      if (callback == "clicked") events.onClicked("unit", kInfo);
      if (callback == "hidden") events.onHidden("unit", kInfo);
      if (callback == "displayFailed") events.onDisplayFailed("unit", AdError{.code = -23, .message = "x"}, kInfo);
    }
    EXPECT_EQ(answers, c.answers) << c.name;
    EXPECT_EQ(service.interstitialLoads.size(), loadsBefore + 1) << c.name << ": the close loads the next one";
  }

  service.interstitialReady = false;
  std::vector<bool> answers;
  wrapper.showInterstitial(nullptr, [&answers](bool shown) { answers.push_back(shown); });
  EXPECT_EQ(answers, std::vector<bool>{false}) << "nothing ready answers at once";
}

// Walks one wrapper through the ways a rewarded video can end. Each part leaves no video showing,
// which the next one needs, because a show during a running video is answered with 0.
TEST_F(AppLovinMaxWrapperTest, ARewardedVideoPaysOnceAndOnlyWhenTheServiceRewards) {
  service.rewardedReady = true;
  std::vector<int> paid;
  const auto record = [&paid](int amount) { paid.push_back(amount); };

  wrapper.showVideoAd(nullptr, record);
  EXPECT_TRUE(wrapper.videoAdIsShowing());
  std::vector<int> second;
  wrapper.showVideoAd(nullptr, [&second](int amount) { second.push_back(amount); });
  EXPECT_EQ(second, std::vector<int>{0}) << "a second show while one plays is told at once";
  EXPECT_EQ(service.rewardedShows, 1);

  const std::size_t loads = service.rewardedLoads.size();
  // The service reports 5 coins but the caller is paid 1: the answer says that a reward was
  // earned, not how large the service says it is.
  service.rewardedEvents().onReceivedReward("unit", "coins", 5, kInfo);
  service.rewardedEvents().onHidden("unit", kInfo);
  // Stepping on after the close also shows that the close adds no 0 behind the payment.
  stepSeconds(1.0);
  EXPECT_EQ(paid, std::vector<int>{1});
  EXPECT_EQ(service.rewardedLoads.size(), loads) << "a paid-out video loads nothing";
  EXPECT_FALSE(wrapper.videoAdIsShowing());

  // Closed early: nothing paid once the grace is over, and the next video is asked for.
  paid.clear();
  wrapper.showVideoAd(nullptr, record);
  // Closing without a reward does not answer at once, since the service may report the reward
  // after the close. The 0 and the next load come when the grace has passed.
  service.rewardedEvents().onHidden("unit", kInfo);
  EXPECT_TRUE(paid.empty()) << "a late reward still has its grace";
  stepSeconds(AppLovinMaxWrapper::kRewardGraceSeconds);
  EXPECT_EQ(paid, std::vector<int>{0});
  EXPECT_EQ(service.rewardedLoads.size(), loads + 1);

  // A reward reported just after the close still pays.
  paid.clear();
  wrapper.showVideoAd(nullptr, record);
  // The order is reversed from the first case: the close comes first and the reward arrives with
  // no frame in between. One answer of 1 shows that the pending 0 was dropped.
  service.rewardedEvents().onHidden("unit", kInfo);
  service.rewardedEvents().onReceivedReward("unit", "coins", 1, kInfo);
  stepSeconds(1.0);
  EXPECT_EQ(paid, std::vector<int>{1});

  // Failing to show answers 0 at once and loads again.
  paid.clear();
  wrapper.showVideoAd(nullptr, record);
  service.rewardedEvents().onDisplayFailed("unit", AdError{.code = -23, .message = "x"}, kInfo);
  // No frame is stepped here, so the answer must come from within the failure callback and not
  // wait for the grace.
  EXPECT_EQ(paid, std::vector<int>{0});

  service.rewardedReady = false;
  paid.clear();
  wrapper.showVideoAd(nullptr, record);
  EXPECT_EQ(paid, std::vector<int>{0}) << "nothing ready answers at once";
}

}  // namespace
}  // namespace carom
