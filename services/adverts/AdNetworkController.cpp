/*
 * Decides whether an advert may be shown, shows it through the current network wrapper and passes
 * the result back to the caller. Booting first registers the placement command, then creates a
 * wrapper for the platform and starts it after a delay; until that start the normal gates answer
 * no. Interstitials keep one waiting completion in a member, while rewarded videos carry their
 * callbacks along in lambdas. Delayed work holds a weak copy of generation_, so replacing that
 * token cancels what an earlier boot left behind.
 */
#include "services/adverts/AdNetworkController.h"

#include <fmt/format.h>

#include <utility>

#include "engine/boot/BootCompletion.h"
#include "engine/commands/Command.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/config/EnvironmentController.h"
#include "engine/config/MathExtensions.h"
#include "engine/logging/KDebug.h"
#include "engine/random/KuldraRandom.h"
#include "engine/scheduling/AnimationHelper.h"
#include "foundation/clock/GameCalendar.h"
#include "foundation/clock/TimeController.h"
#include "foundation/clock/TrustedTimeSource.h"
#include "foundation/state/GameStateController.h"
#include "foundation/state/HighestLevels.h"
#include "platform/device/Preferences.h"
#include "platform/device/RuntimePlatform.h"
#include "platform/services/AdMediationService.h"
#include "services/adverts/AdNetworkWrapper.h"
#include "services/adverts/AdSkippedErrorPanel.h"
#include "services/adverts/AdUnavailableErrorPanel.h"
#include "services/adverts/AdvertPurchases.h"
#include "services/adverts/AppLovinMaxWrapper.h"
#include "services/adverts/InterstitialPresentation.h"
#include "services/adverts/NoAdsWrapper.h"
#include "services/analytics/WumbleAnalyticsController.h"
#include "services/segments/SegmentController.h"
#include "ui/audio/SoundController.h"
#include "ui/dialogs/PleaseWaitPanel.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

EnvironmentController& config() { return EnvironmentController::instance(); }

WumbleAnalyticsController* analytics() { return WumbleAnalyticsController::instance(); }

void turnSoundDown() {
  if (SoundController* sound = SoundController::instance()) sound->turnDownVolumeForAd();
}

void turnSoundUp() {
  if (SoundController* sound = SoundController::instance()) sound->turnUpVolumeAfterAd();
}

// Without a clock the time counts as zero minutes. The same measure is stored after a rewarded
// video and compared in isVideoAdAvailable.
float realPlayingMinutes() {
  const TimeController* clock = TimeController::instance();
  return clock ? clock->elapsedRealMinutes() : 0.0f;
}

int highestLevelUnlocked() { return HighestLevels::current().highestLevelUnlocked(); }

// A refusal of the interstitial gates: its reason, in green, and no.
bool refuse(std::string_view reason) {
  KDebug::LogGreen(fmt::format("[shouldShowInterstitial] {}", reason));
  return false;
}

}  // namespace

AdNetworkController& AdNetworkController::instance() {
  // Built on first use and kept until the program ends, so delayed callbacks may capture this and
  // need only test the generation.
  static AdNetworkController controller;
  return controller;
}

// The token exists from the start, so a weak copy taken before the first boot is not already
// expired.
AdNetworkController::AdNetworkController() : generation_(std::make_shared<int>(0)) {}

// Defined where AdNetworkWrapper is a complete type, which the unique_ptr needs to destroy it.
AdNetworkController::~AdNetworkController() = default;

void AdNetworkController::resetForNewRun() {
  AdNetworkController& controller = instance();
  controller.adNetwork_.reset();
  controller.hasAdNetworkStarted_ = false;
  controller.videoAdMinutesInterval_ = 0.0f;
  controller.adPlacements_ = MappedList<std::shared_ptr<AdPlacementMeta>>(8);
  controller.interstitialCompletion_ = nullptr;
  // Replacing the token drops its only strong reference, so callbacks scheduled in the last run
  // find their weak copy expired and do nothing.
  controller.generation_ = std::make_shared<int>(0);
  hasSeenRefillLifeAdThisSession = false;
}

// Boot.

void AdNetworkController::bootstrap() {
  // A boot defines its placements afresh.
  adPlacements_ = MappedList<std::shared_ptr<AdPlacementMeta>>(8);
  CommandDispatch::dispatcher().registerFunction(kDefineCommand, [this](Command& line) { defineAdPlacement(line); });
}

void AdNetworkController::defineAdPlacement(const Command& line) {
  auto record = std::make_shared<AdPlacementMeta>(AdPlacementMeta::fromCommand(line));
  if (record->itemID.empty()) {
    KDebug::LogError("[AdNetworkController] defineAdPlacement without a placement id");
    return;
  }
  // Copied out first, because the record is moved away in the same call that needs its id.
  const std::string id = record->itemID;
  adPlacements_.Add(std::move(record), id);
}

void AdNetworkController::bootstrapDidComplete(BootCompletion completion) {
  // Leaves before a wrapper is created or a start is scheduled, but still completes, so the boot
  // chain goes on.
  if (config().boolForKey("disableAds", false)) {
    KDebug::Log("[AdNetworkController] AD NETWORK DISABLED RUNNING IN DEMO MODE");
    completion();
    return;
  }
  videoAdMinutesInterval_ = config().floatForKey("video ad minutes interval", 0.0f);
  // A boot after a cloud-save switch starts a network of its own; what the last one left waiting goes.
  generation_ = std::make_shared<int>(0);
  interstitialCompletion_ = nullptr;
  hasAdNetworkStarted_ = false;
  const RuntimePlatform platform = currentPlatform();
  const bool phone = platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer;
  // Android gets the mediation wrapper in every region; an iPhone set to China gets NoAdsWrapper,
  // as does a platform that is not a phone.
  const bool chinaIos = platform == RuntimePlatform::IPhonePlayer && config().isInChina();
  if (phone && !chinaIos) {
    adNetwork_ = std::make_unique<AppLovinMaxWrapper>(AdMediationService::current(), developmentBuild);
  } else {
    adNetwork_ = std::make_unique<NoAdsWrapper>();
  }
  // If a second boot comes within the delay, the first boot's start finds its token expired and
  // only the second one starts the network.
  const std::weak_ptr<int> generation = generation_;
  AnimationHelper::playAfterDelay(AnimationHelper::instance(), kNetworkStartDelay, [this, generation] {
    if (!generation.expired()) startAdNetwork();
  });
  // Called at once: the boot does not wait for the delayed network start.
  completion();
}

void AdNetworkController::setAdNetwork(std::unique_ptr<AdNetworkWrapper> wrapper) {
  adNetwork_ = std::move(wrapper);
  // A new wrapper counts as not started, so the gates stay shut until startAdNetwork runs.
  hasAdNetworkStarted_ = false;
}

void AdNetworkController::startAdNetwork() {
  if (adNetwork_ == nullptr) return;
  adNetwork_->startAdNetwork(false);
  // Set as soon as the call returns; whether an advert is loaded is asked of the wrapper
  // separately.
  hasAdNetworkStarted_ = true;
}

// Availability.

const AdPlacementMeta* AdNetworkController::placement(std::string_view placementID) const {
  // The list keeps ownership. Use the pointer at once and do not store it, since the next boot
  // replaces the list.
  return adPlacements_.itemWithKey(placementID).get();
}

bool AdNetworkController::adPlacementIsAvailable(const std::string& placementName) {
  if (placementName.empty()) return false;
  const AdPlacementMeta* record = placement(placementName);
  // An unknown placement counts as unavailable. The flag given to isActive is true outside
  // development builds.
  return record != nullptr && record->isActive(!developmentBuild);
}

// The desktop build stands in for the phone build (currentPlatform), so the engine-editor and desktop
// short-cuts never answer here: the stand-in network does, as a phone's would.
bool AdNetworkController::isVideoAdAvailable() {
  KDebug::Log("[AdNetworkController] checking internet reachability");
  if (!TrustedTimeSource::current().IsReady()) return false;
  // With an interval of 5 and the last video at minute 12, minute 15 is refused (3 is less than 5)
  // and minute 17 passes. An interval of 0 turns the check off.
  if (videoAdMinutesInterval_ > 0.0f &&
      realPlayingMinutes() - GameStateController::playerFloatForKey(kLastVideoAdKey, 0.0f) < videoAdMinutesInterval_) {
    return false;
  }
  if (!hasAdNetworkStarted_ || adNetwork_ == nullptr) return false;
  if (adNetwork_->isVideoAdAvailable()) return true;
  KDebug::Log("[AdNetworkController] no advert found");
  // Asking has a side effect: a miss requests a load, so a later call can succeed. The polling in
  // waitForVideo relies on this.
  adNetwork_->loadVideoAd();
  return false;
}

bool AdNetworkController::shouldShowRefillLifeAdOffer() {
  if (!adPlacementIsAvailable(kRefillLife) || !isVideoAdAvailable() ||
      highestLevelUnlocked() < config().intForKey("offers show at level", 0) ||
      !GameCalendar::refillLifeAdCooldownHasElapsed()) {
    return false;
  }
  // The first offer of a session needs no luck. Once the flag is set, a chance of 0.25 lets a draw
  // of 0.2 pass and stops one of 0.3.
  if (!hasSeenRefillLifeAdThisSession) return true;
  return KuldraRandom::value() < config().floatForKey("refill life with ad chance", 0.0f);
}

// The random draw comes last, so it is made only when the other conditions hold. Each call draws
// again, so two calls in a row can give different answers.
bool AdNetworkController::shouldShowEarnCoinsAdOffer() {
  return adPlacementIsAvailable(kEarnCoinsPostLevel) && isVideoAdAvailable() &&
         highestLevelUnlocked() >= config().intForKey("offers show at level", 0) &&
         GameCalendar::earnCoinsAdCooldownHasElapsed() &&
         KuldraRandom::value() < config().floatForKey("earn coins with ad chance", 0.0f);
}

bool AdNetworkController::debugPreference(const char* key) {
  // Outside development builds the answer is no without reading the device; an unset key reads as
  // "NO".
  return developmentBuild && MathExtensions::parseBool(std::string_view(Preferences::device().getString(key, "NO")), false);
}

// Runs the gates in order and logs the first that refuses. The testing preference at the top
// passes over them all, but tryShowInterstitial still requires a started network, an active
// placement and a loaded advert.
bool AdNetworkController::shouldShowInterstitial(const std::string& placement) {
  if (debugPreference(kAlwaysShowInterstitialsPreference)) {
    KDebug::LogGreen("TESTING: ALWAYS SHOW INTERSTITIALS!!!");
    return true;
  }
  if (!hasAdNetworkStarted_) return refuse("ad network has not started");
  if (SegmentController::isPlayerInSegment(PlayerSegment::buyer)) {
    const double spend = AdvertPurchases::current().totalSpendInLocalizedPrice();
    // With a limit of 5, a buyer who spent 2 goes on to the next gate, while one with a spend of
    // 0, or of 5 and more, is refused.
    if (spend <= 0.0 || spend >= config().doubleForKey("min iap spend to stop interstitials", 0.01))
      return refuse("player is a buyer");
  }
  if (AdvertPurchases::current().durableIsOwned(noAdsIAP)) return refuse("noAdsIAP is unlocked");
  if (!GameCalendar::interstitialCooldownHasElapsed()) return refuse("interstitialCooldownHasElapsed is false");
  if (!SegmentController::gamedEndedSinceLastAdHasElapsed()) return refuse("gamedEndedSinceLastAdHasElapsed is false");
  if (!adPlacementIsAvailable(placement)) return refuse("adPlacementIsAvailable is false");
  const int highest = highestLevelUnlocked();
  const int atLevel = config().intForKey("interstitials show at level", 0);
  if (highest < atLevel) {
    return refuse(fmt::format("LevelController.instance.highestLevelUnlocked() {} is less than config {}", highest,
                              atLevel));
  }
  if (debugPreference(kTestingOverridePreference)) return refuse("testing_ad_override is ON");
  if (adNetwork_ != nullptr && adNetwork_->isInterstitialAvailable()) return true;
  // This time the answer is no, but the load lets a later request find an advert.
  if (adNetwork_ != nullptr) adNetwork_->loadInterstitial();
  return false;
}

// Interstitials.

void AdNetworkController::showInterstitial(const std::string& placementID, Completion completion) {
  KDebug::Log("trying to show interstitial");
  if (!shouldShowInterstitial(placementID)) {
    KDebug::Log("COULD NOT SHOW");
    // A refusal is answered at once, before this method returns.
    if (completion) completion(false);
    return;
  }
  KDebug::Log("showing interstitial");
  if (config().boolForKey("present interstitial in upsell panel", false)) {
    // On this route the panel takes the completion, and interstitialCompletion_ is left alone.
    MenuController::showUI(InterstitialPresentation::kPanelName,
                           InterstitialPresentation{.placementID = placementID, .panelComplete = std::move(completion)});
    return;
  }
  // Only one completion can wait. An earlier caller is told false before its place is taken, so it
  // is not left without an answer.
  answerPendingInterstitial(false);
  interstitialCompletion_ = std::move(completion);
  tryShowInterstitial(placementID);
}

// Does not run the gates of shouldShowInterstitial again; tryShowInterstitial makes the last
// checks.
void AdNetworkController::showInterstitialFromPresentationPanel(const std::string& placementID,
                                                                Completion completion) {
  answerPendingInterstitial(false);
  interstitialCompletion_ = std::move(completion);
  tryShowInterstitial(placementID);
}

void AdNetworkController::tryShowInterstitial(const std::string& placementID) {
  if (!hasAdNetworkStarted_ || adNetwork_ == nullptr || !adPlacementIsAvailable(placementID)) {
    answerPendingInterstitial(false);
    return;
  }
  if (!adNetwork_->isInterstitialAvailable()) {
    adNetwork_->loadInterstitial();
    // Answered and cleared, so a late answer of the network cannot call it a second time.
    answerPendingInterstitial(false);
    return;
  }
  KDebug::Log("[AdNetworkController] show interstitial: Yes Please!");
  // The sound goes down only after the checks that can return early, since those paths do not turn
  // it up again.
  turnSoundDown();
  const std::weak_ptr<int> generation = generation_;
  // An answer that belongs to an earlier generation is dropped, so it cannot answer a completion
  // stored since.
  adNetwork_->showInterstitial(placement(placementID), [this, generation](bool success) {
    if (!generation.expired()) interstitialDidComplete(success);
  });
}

void AdNetworkController::interstitialDidComplete(bool success) {
  turnSoundUp();
  // A failed advert is not recorded, so it does not restart the interstitial cooldown.
  if (success) {
    SegmentController::adDidComplete();
    GameCalendar::didShowInterstitial();
  }
  answerPendingInterstitial(success);
}

void AdNetworkController::answerPendingInterstitial(bool shown) {
  if (!interstitialCompletion_) return;
  // Emptied before the call, because the completion may ask for another interstitial and store a
  // new one, which clearing afterwards would lose. A second answer finds it empty and returns.
  const Completion completion = std::exchange(interstitialCompletion_, nullptr);
  completion(shown);
}

// Rewarded videos.

void AdNetworkController::showVideoAdWithWait(const std::string& placementName, Action onFail, Reward completion) {
  if (WumbleAnalyticsController* events = analytics()) events->logEventAdOfferAccepted(placementName);
  // An empty callback is replaced here, since the paths below call it without testing it.
  if (!onFail) onFail = [] {};
  // An inactive placement fails directly: no wait, no error panel and no failure event.
  if (!adPlacementIsAvailable(placementName)) {
    onFail();
    return;
  }
  // Used only when the wait runs out; it goes to the unavailable panel as its completion.
  Action failed = [onFail, placementName] {
    onFail();
    if (WumbleAnalyticsController* events = analytics()) events->logEventAdFailed(true, placementName, "NoData");
  };
  // The result of a video that was shown. An amount of zero or less counts as skipped and onFail
  // goes to the error panel; a positive amount is paid out first, then logged.
  Reward done = [onFail, placementName, completion = std::move(completion)](int amount) {
    if (amount <= 0) {
      PleaseWaitPanel::hide();
      if (WumbleAnalyticsController* events = analytics()) events->logEventAdFailed(true, placementName, "skip");
      AdSkippedErrorPanel::showAdSkippedError(onFail);
      return;
    }
    if (completion) completion(amount);
    if (WumbleAnalyticsController* events = analytics()) events->logEventAdCompleted(true, placementName);
    // Starts the interval that isVideoAdAvailable measures.
    GameStateController::setPlayerFloatForKey(kLastVideoAdKey, realPlayingMinutes());
    // A rewarded video also counts for the interstitial cooldown, so an interstitial does not
    // follow it directly.
    GameCalendar::didShowInterstitial();
  };
  if (isVideoAdAvailable()) {
    showVideoAd(placementName, std::move(done));
    return;
  }
  PleaseWaitPanel::show();
  waitForVideo(placementName, config().floatForKey("how long to wait for ad", 0.0f), std::move(failed),
               std::move(done));
}

// Checks once a second by scheduling itself again. Starting with 2 seconds it checks after 1, 2
// and 3 seconds, with 1, 0 and then -1 left, and gives up on the negative value; starting with 0
// it still checks once.
void AdNetworkController::waitForVideo(std::string placementName, float secondsLeft, Action failed, Reward done) {
  const std::weak_ptr<int> generation = generation_;
  // The lambda holds its own copies of both callbacks, so failed is still whole for the branch
  // below. It is mutable so that it can move those copies on.
  const auto check = [this, generation, placementName, secondsLeft, failed, done]() mutable {
    if (generation.expired()) return;
    if (isVideoAdAvailable()) {
      // The wait panel is hidden before the video or the error panel comes up.
      PleaseWaitPanel::hide();
      GameCalendar::didShowInterstitial();
      showVideoAd(placementName, std::move(done));
      return;
    }
    const float left = secondsLeft - 1.0f;
    if (left < 0.0f) {
      PleaseWaitPanel::hide();
      AdUnavailableErrorPanel::showAdUnavailableError(std::move(failed));
      return;
    }
    waitForVideo(std::move(placementName), left, std::move(failed), std::move(done));
  };
  if (!AnimationHelper::playAfterDelay(AnimationHelper::instance(), 1.0f, check)) {
    // Without the frame scheduler nothing can wait: the player hears that no advert came.
    PleaseWaitPanel::hide();
    AdUnavailableErrorPanel::showAdUnavailableError(std::move(failed));
  }
}

void AdNetworkController::showVideoAd(const std::string& placementName, Reward completion) {
  turnSoundDown();
  if (WumbleAnalyticsController* events = analytics()) events->logEventAdStarted(true, placementName);
  KDebug::Log("[AdNetworkController] try show ad");
  // Wraps the caller's completion so that the segment count and the sound are dealt with first,
  // whatever the amount.
  const auto result = [completion = std::move(completion)](int amount) {
    SegmentController::adDidComplete();
    turnSoundUp();
    if (completion) completion(amount);
  };
  if (adNetwork_ == nullptr) {
    // A missing network is answered as amount 0, which showVideoAdWithWait treats like a skipped
    // video.
    result(0);
    return;
  }
  adNetwork_->showVideoAd(placement(placementName), result);
}

// Other operations.

void AdNetworkController::unlockNoAdsIAP() { AdvertPurchases::current().unlockDurableItem(noAdsIAP); }

void AdNetworkController::forceVideoAdComplete() {
  if (hasAdNetworkStarted_ && adNetwork_ != nullptr) adNetwork_->forceVideoAdCompletion();
}

// False before the network has started, even if a wrapper already exists.
bool AdNetworkController::videoAdIsShowing() {
  return hasAdNetworkStarted_ && adNetwork_ != nullptr && adNetwork_->videoAdIsShowing();
}

void AdNetworkController::setApplicationPause(bool paused) {
  if (hasAdNetworkStarted_ && adNetwork_ != nullptr) adNetwork_->setApplicationPause(paused);
}

std::string AdNetworkController::debugNetworkStateString() {
  if (adNetwork_ == nullptr) return {};
  const auto text = [](bool value) { return value ? "True" : "False"; };
  // The first value passes through the clock, interval and start checks, the second asks the
  // wrapper alone. They differ, for example, while the interval since the last video is still
  // running.
  const bool available = isVideoAdAvailable();
  return fmt::format("isVideoAdAvailable: {}\nadNetwork: {}\n", text(available),
                     text(adNetwork_->isVideoAdAvailable()));
}

void AdNetworkController::showNetworkDebugPanel() {
  if (adNetwork_ != nullptr) adNetwork_->showDebugPanel();
}

bool AdNetworkController::showFakeEditorAd(Reward completion) {
  MenuController::showUI(kFakeAdPanel);
  // The fake advert is bound to the generation too, so a reset during its delay pays no reward.
  const std::weak_ptr<int> generation = generation_;
  AnimationHelper::playAfterDelay(AnimationHelper::instance(), kFakeAdSeconds,
                                  [generation, completion = std::move(completion)] {
                                    if (generation.expired()) return;
                                    turnSoundUp();
                                    SegmentController::adDidComplete();
                                    // The panel is closed before the completion runs, so a panel
                                    // the completion opens is not the one popped.
                                    MenuController::popUI();
                                    if (completion) completion(kFakeAdReward);
                                  });
  return true;
}

// Puts the panel up and reports success; unlike showFakeEditorAd it schedules nothing and takes no
// completion.
bool AdNetworkController::showFakeEditorInterstitial() {
  turnSoundDown();
  MenuController::showUI(kFakeInterstitialPanel);
  PleaseWaitPanel::hide();
  return true;
}

}  // namespace carom
