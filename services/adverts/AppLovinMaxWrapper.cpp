/*
 * Links the mediation service's events to the completions the controller passes in. startAdNetwork
 * configures the service, and once that reports back, initialised subscribes the two listeners and
 * loads one advert of each kind. A show call parks its completion in a member, and the event that
 * settles the advert takes it out and runs it. Failed loads go through retryLoad, which waits
 * longer each time. Delayed work reaches the wrapper through a weak Lifetime, while the listeners
 * hold a plain reference.
 */
#include "services/adverts/AppLovinMaxWrapper.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/device/RuntimePlatform.h"
#include "platform/device/SystemInfo.h"
#include "platform/services/AdMediationService.h"

namespace carom {
namespace {

// Caps the retry delay at 2^6 = 64 seconds.
constexpr int kLongestBackoffExponent = 6;

void log(std::string_view message) { KDebug::Log(fmt::format("[AppLovinMaxWrapper] {}", message)); }

// Platforms other than Android, iOS and tvOS get an empty unit id.
std::string unitSetting(const char* androidKey, const char* iosKey) {
  switch (currentPlatform()) {
    case RuntimePlatform::Android: return EnvironmentController::instance().stringForKey(androidKey);
    case RuntimePlatform::IPhonePlayer:
    case RuntimePlatform::tvOS: return EnvironmentController::instance().stringForKey(iosKey);
    default: return {};
  }
}

}  // namespace

// Passes interstitial events on to the wrapper. The reference is not checked, so no event may
// arrive after the wrapper is gone.
class AppLovinMaxWrapper::InterstitialEvents : public AdUnitListener {
 public:
  explicit InterstitialEvents(AppLovinMaxWrapper& wrapper) : wrapper_(wrapper) {}
  void onLoaded(const std::string&, const AdInfo&) override {
    log("OnInterstitialLoadedEvent");
    // A success ends the run of failures, so the next failure waits 1 second again.
    wrapper_.interstitialLoadAttempts = 0;
  }
  void onLoadFailed(const std::string&, const AdError& error) override {
    wrapper_.interstitialLoadFailed(error.code, error.message);
  }
  void onDisplayed(const std::string&, const AdInfo&) override { wrapper_.interstitialDisplayed(); }
  void onClicked(const std::string&, const AdInfo&) override { wrapper_.interstitialClicked(); }
  void onHidden(const std::string&, const AdInfo&) override { wrapper_.interstitialHidden(); }
  void onDisplayFailed(const std::string&, const AdError& error, const AdInfo&) override {
    wrapper_.interstitialDisplayFailed(error.code, error.message);
  }

 private:
  AppLovinMaxWrapper& wrapper_;
};

// The rewarded counterpart, under the same lifetime rule. The display and click events are only
// logged, as neither decides the reward.
class AppLovinMaxWrapper::RewardedEvents : public AdUnitListener {
 public:
  explicit RewardedEvents(AppLovinMaxWrapper& wrapper) : wrapper_(wrapper) {}
  void onLoaded(const std::string&, const AdInfo&) override {
    log("OnRewardedAdLoadedEvent");
    wrapper_.videoLoadAttempts = 0;
  }
  void onLoadFailed(const std::string&, const AdError& error) override {
    wrapper_.videoLoadFailed(error.code, error.message);
  }
  void onDisplayed(const std::string&, const AdInfo&) override { log("OnRewardedAdDisplayedEvent"); }
  void onClicked(const std::string&, const AdInfo&) override { log("OnRewardedAdClickedEvent"); }
  void onHidden(const std::string&, const AdInfo&) override { wrapper_.videoHidden(); }
  void onDisplayFailed(const std::string&, const AdError& error, const AdInfo&) override {
    wrapper_.videoDisplayFailed(error.code, error.message);
  }
  // The reward details are ignored: the event itself is what pays, and the caller is answered 1.
  void onReceivedReward(const std::string&, const std::string&, int, const AdInfo&) override {
    wrapper_.videoRewarded();
  }

 private:
  AppLovinMaxWrapper& wrapper_;
};

// The unit ids are read once, here, so the settings must be loaded before the wrapper is made.
AppLovinMaxWrapper::AppLovinMaxWrapper(AdMediationService& service, bool debugBuild)
    : service_(service),
      debugBuild_(debugBuild),
      interstitialUnit_(unitSetting(kInterstitialUnitAndroid, kInterstitialUnitIos)),
      rewardedUnit_(unitSetting(kRewardedUnitAndroid, kRewardedUnitIos)),
      lifetime_(std::make_shared<Lifetime>(Lifetime{this})),
      interstitialEvents_(std::make_shared<InterstitialEvents>(*this)),
      rewardedEvents_(std::make_shared<RewardedEvents>(*this)) {}

AppLovinMaxWrapper::~AppLovinMaxWrapper() = default;

// Attempt 3 gives 8 seconds, attempt 9 is clamped to 6 and gives 64, and a negative attempt gives
// 1.
float AppLovinMaxWrapper::loadRetryDelay(int attempt) {
  return std::exp2(static_cast<float>(std::clamp(attempt, 0, kLongestBackoffExponent)));
}

void AppLovinMaxWrapper::startAdNetwork(bool) {
  log("Initialising SDK");
  // The key is a setting and stays out of the log.
  service_.setSdkKey(EnvironmentController::instance().stringForKey(kSdkKey));
  service_.setUserId(SystemInfo::deviceUniqueIdentifier());
  isVideoAdShowing = false;
  // The privacy flags, like the key and the user id, are handed over before initialize, so they
  // are in place when the service starts.
  service_.setDoNotSell(true);
  service_.setIsAgeRestrictedUser(false);
  if (debugBuild_) service_.setVerboseLogging(true);
  // The service may finish after the wrapper has been destroyed; the lock then fails and the
  // callback does nothing.
  const std::weak_ptr<Lifetime> alive = lifetime_;
  service_.initialize([alive] {
    if (const auto lifetime = alive.lock()) lifetime->wrapper->initialised();
  });
}

// Each listener is subscribed before the first load of its kind, so the result of that load cannot
// be missed.
void AppLovinMaxWrapper::initialised() {
  log("Initialising complete. Setting up ad event callbacks");
  service_.subscribeInterstitialCallbacks(interstitialEvents_);
  loadInterstitial();
  service_.subscribeRewardedCallbacks(rewardedEvents_);
  loadVideoAd();
}

void AppLovinMaxWrapper::setApplicationPause(bool isPaused) {
  log(fmt::format("setApplicationPause {}", isPaused ? "True" : "False"));
}

// The delay uses the count from before this failure, and the count goes up afterwards: the first
// failure waits 1 second and leaves 1, the second waits 2 and leaves 2, the third waits 4.
void AppLovinMaxWrapper::retryLoad(bool rewarded) {
  const int attempts = rewarded ? videoLoadAttempts : interstitialLoadAttempts;
  const std::weak_ptr<Lifetime> alive = lifetime_;
  // The retry loads the unit directly, so the count keeps growing until a load succeeds.
  AnimationHelper::playAfterDelay(AnimationHelper::instance(), loadRetryDelay(attempts), [alive, rewarded] {
    const auto lifetime = alive.lock();
    if (!lifetime) return;
    AppLovinMaxWrapper& wrapper = *lifetime->wrapper;
    if (rewarded)
      wrapper.service_.loadRewardedAd(wrapper.rewardedUnit_);
    else
      wrapper.service_.loadInterstitial(wrapper.interstitialUnit_);
  });
  (rewarded ? videoLoadAttempts : interstitialLoadAttempts) = attempts + 1;
}

// Interstitials.

void AppLovinMaxWrapper::loadInterstitial() {
  log("Load Interstitial called!");
  // An explicit load starts the delays afresh. It does not cancel a retry that is already
  // scheduled.
  interstitialLoadAttempts = 0;
  service_.loadInterstitial(interstitialUnit_);
}

bool AppLovinMaxWrapper::isInterstitialAvailable() { return service_.isInterstitialReady(interstitialUnit_); }

void AppLovinMaxWrapper::showInterstitial(const AdPlacementMeta*, InterstitialCompletion completion) {
  if (!isInterstitialAvailable()) {
    // With nothing ready to show, a caller still waiting from an earlier show is told false as
    // well as this one.
    answerInterstitial(false);
    if (completion) completion(false);
    return;
  }
  // A caller still waiting is answered before the slot takes the new one.
  answerInterstitial(false);
  // The completion and the flag are set before the service is called, so an event raised during
  // that call already finds them.
  interstitialCompletion = std::move(completion);
  interstitialWasDisplayed_ = false;
  service_.showInterstitial(interstitialUnit_);
}

void AppLovinMaxWrapper::interstitialLoadFailed(int code, const std::string& message) {
  log(fmt::format("OnInterstitialLoadFailedEvent, code: {}, description : {}", code, message));
  retryLoad(false);
}

void AppLovinMaxWrapper::interstitialDisplayed() {
  log("OnInterstitialDisplayedEvent");
  interstitialWasDisplayed_ = true;
}

// A click settles the advert at once. The close that follows finds no completion left and answers
// nobody a second time.
void AppLovinMaxWrapper::interstitialClicked() {
  log("OnInterstitialClickedEvent");
  answerInterstitial(true);
}

void AppLovinMaxWrapper::interstitialHidden() {
  // The next interstitial is requested before the caller is answered, so the load is already under
  // way when the completion runs.
  loadInterstitial();
  // An advert the player saw and closed was shown, click or not.
  answerInterstitial(interstitialWasDisplayed_);
  interstitialWasDisplayed_ = false;
}

void AppLovinMaxWrapper::interstitialDisplayFailed(int code, const std::string& message) {
  log(fmt::format("OnInterstitialAdFailedToDisplayEvent, code: {}, description : {}", code, message));
  answerInterstitial(false);
}

void AppLovinMaxWrapper::answerInterstitial(bool shown) {
  if (!interstitialCompletion) return;
  // The slot is emptied before the call, because the completion may show another advert, and the
  // completion stored for that one must not be wiped.
  const InterstitialCompletion completion = std::exchange(interstitialCompletion, nullptr);
  completion(shown);
}

// Rewarded videos.

void AppLovinMaxWrapper::loadVideoAd() {
  log("Load video ad called!");
  videoLoadAttempts = 0;
  service_.loadRewardedAd(rewardedUnit_);
}

bool AppLovinMaxWrapper::isVideoAdAvailable() { return service_.isRewardedAdReady(rewardedUnit_); }

void AppLovinMaxWrapper::showVideoAd(const AdPlacementMeta*, VideoCompletion completion) {
  if (isVideoAdShowing) {
    // The video on screen keeps its caller; this one is told at once that nothing played.
    log("showVideoAd while a video is showing");
    if (completion) completion(0);
    return;
  }
  if (!isVideoAdAvailable()) {
    if (completion) completion(0);
    return;
  }
  // Stored before the service is called, for the same reason as with interstitials.
  videoAdCompletion = std::move(completion);
  isVideoAdShowing = true;
  service_.showRewardedAd(rewardedUnit_);
}

void AppLovinMaxWrapper::videoLoadFailed(int code, const std::string& message) {
  log(fmt::format("OnRewardedAdLoadFailedEvent, code: {}, description : {}", code, message));
  retryLoad(true);
}

void AppLovinMaxWrapper::videoRewarded() {
  // The close event checks this flag, so a close that comes after the reward does not start the
  // failure path.
  isVideoAdShowing = false;
  if (!videoAdCompletion) return;
  const VideoCompletion completion = std::exchange(videoAdCompletion, nullptr);
  completion(1);
}

void AppLovinMaxWrapper::videoHidden() {
  log("OnRewardedAdHiddenEvent");
  // The flag is already false when the reward came before the close, and then there is nothing
  // left to answer.
  if (!isVideoAdShowing) return;
  // A service may report the reward just after the close; it still pays within the grace.
  const std::weak_ptr<Lifetime> alive = lifetime_;
  // If the reward arrives 0.2 seconds after the close, the caller gets 1 and the flag is cleared;
  // the timer then finds it false at 0.5 seconds and leaves. Without a reward, the timer answers
  // 0.
  const auto failure = [alive] {
    if (const auto lifetime = alive.lock()) lifetime->wrapper->videoFailurePath();
  };
  // When the delay cannot be scheduled, the failure runs at once, so the caller is not left
  // waiting.
  if (!AnimationHelper::playAfterDelay(AnimationHelper::instance(), kRewardGraceSeconds, failure)) failure();
}

void AppLovinMaxWrapper::videoDisplayFailed(int code, const std::string& message) {
  log(fmt::format("OnRewardedAdFailedToDisplayEvent, code: {}, description : {}", code, message));
  // No grace period here: the video never came up, so no reward can be on its way.
  videoFailurePath();
}

// Settles a video that did not pay. The flag is cleared, the completion taken out and the next
// load requested before the caller hears 0, so the completion runs with the wrapper's state
// already up to date.
void AppLovinMaxWrapper::videoFailurePath() {
  if (!isVideoAdShowing) return;
  isVideoAdShowing = false;
  const VideoCompletion completion = std::exchange(videoAdCompletion, nullptr);
  loadVideoAd();
  if (completion) completion(0);
}

bool AppLovinMaxWrapper::videoAdIsShowing() {
  log("videoAdIsShowing");
  return isVideoAdShowing;
}

// A waiting caller is answered 1, the same as for an earned reward, whatever the log text says.
// This depends on a stored completion, not on the showing flag.
void AppLovinMaxWrapper::forceVideoAdCompletion() {
  log(fmt::format("forceVideoAdCompletion : fail. isVideoAdShowing = {}", isVideoAdShowing ? "True" : "False"));
  isVideoAdShowing = false;
  if (!videoAdCompletion) return;
  const VideoCompletion completion = std::exchange(videoAdCompletion, nullptr);
  completion(1);
}

void AppLovinMaxWrapper::showDebugPanel() {
  if (debugBuild_) service_.showMediationDebugger();
}

}  // namespace carom
