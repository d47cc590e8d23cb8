#pragma once

#include <functional>
#include <memory>
#include <string>

namespace carom {

// What the mediation service says about one advert.
struct AdInfo {
  std::string adUnitIdentifier;
  std::string networkName;
};

struct AdError {
  int code = 0;
  std::string message;
};

// The callbacks of the mediation service for one kind of advert unit. Each arrives as a main-thread
// call on a later frame, never inside the call that caused it.
class AdUnitListener {
 public:
  virtual ~AdUnitListener() = default;
  virtual void onLoaded(const std::string& adUnitId, const AdInfo& info) = 0;
  virtual void onLoadFailed(const std::string& adUnitId, const AdError& error) = 0;
  virtual void onDisplayed(const std::string& adUnitId, const AdInfo& info) = 0;
  virtual void onClicked(const std::string& adUnitId, const AdInfo& info) = 0;
  virtual void onHidden(const std::string& adUnitId, const AdInfo& info) = 0;
  virtual void onDisplayFailed(const std::string& adUnitId, const AdError& error, const AdInfo& info) = 0;
  // Rewarded units only.
  virtual void onReceivedReward(const std::string& /*adUnitId*/, const std::string& /*label*/, int /*amount*/,
                                const AdInfo& /*info*/) {}
};

// The advertising mediation service: one interstitial and one rewarded unit loaded, queried and
// shown by unit id, with load and display callbacks to a subscribed listener. A listener that has
// gone away hears nothing. Main thread only.
class AdMediationService {
 public:
  virtual ~AdMediationService() = default;

  virtual void setSdkKey(const std::string& key) = 0;
  virtual void setUserId(const std::string& userId) = 0;
  virtual void setDoNotSell(bool doNotSell) = 0;
  virtual void setIsAgeRestrictedUser(bool ageRestricted) = 0;
  virtual void setVerboseLogging(bool verbose) = 0;
  // `initialised` runs on a later frame.
  virtual void initialize(std::function<void()> initialised) = 0;
  virtual bool isInitialized() const = 0;

  virtual void subscribeInterstitialCallbacks(std::weak_ptr<AdUnitListener> listener) = 0;
  virtual void subscribeRewardedCallbacks(std::weak_ptr<AdUnitListener> listener) = 0;

  virtual void loadInterstitial(const std::string& adUnitId) = 0;
  virtual bool isInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void showInterstitial(const std::string& adUnitId) = 0;
  virtual void loadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool isRewardedAdReady(const std::string& adUnitId) const = 0;
  virtual void showRewardedAd(const std::string& adUnitId) = 0;

  virtual void showMediationDebugger() = 0;

  // The service this build talks to (the local stand-in on the desktop), unless one is set.
  static AdMediationService& current();
  // Tests put their own in place; null returns to the build's.
  static void setCurrent(AdMediationService* service);
};

}  // namespace carom
