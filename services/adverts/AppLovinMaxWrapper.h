#pragma once

#include <memory>
#include <string>

#include "services/adverts/AdNetworkWrapper.h"

namespace carom {

class AdMediationService;

// The advert network over the mediation service: starts the service, keeps one interstitial and one
// rewarded video loaded, retries failed loads with a growing delay in scaled game time, and turns
// the service's callbacks into the controller's completions. An interstitial counts as shown once
// it was displayed and closed, or clicked; a rewarded video pays 1 when the service reports the
// reward, also shortly after the advert has closed, and 0 otherwise. Main thread only.
class AppLovinMaxWrapper : public AdNetworkWrapper {
 public:
  static constexpr const char* kSdkKey = "AppLovinSdkKey";
  static constexpr const char* kInterstitialUnitAndroid = "AppLovinInterstitialUnitAndroid";
  static constexpr const char* kRewardedUnitAndroid = "AppLovinRewardedUnitAndroid";
  static constexpr const char* kInterstitialUnitIos = "AppLovinInterstitialUnitIOS";
  static constexpr const char* kRewardedUnitIos = "AppLovinRewardedUnitIOS";
  // How long after a rewarded video closed its reward may still arrive, in game seconds.
  static constexpr float kRewardGraceSeconds = 0.5f;

  // The service's verbose logging and its debugger are for debug builds.
  AppLovinMaxWrapper(AdMediationService& service, bool debugBuild);
  ~AppLovinMaxWrapper() override;

  // Seconds before the retry after the n-th failed load in a row (n from 0): 1, 2, 4 ... 64.
  static float loadRetryDelay(int attempt);

  void startAdNetwork(bool hasTrackingAuth) override;
  void setApplicationPause(bool isPaused) override;
  bool isInterstitialAvailable() override;
  void loadInterstitial() override;
  void showInterstitial(const AdPlacementMeta* placement, InterstitialCompletion completion) override;
  bool videoAdIsShowing() override;
  void forceVideoAdCompletion() override;
  void loadVideoAd() override;
  bool isVideoAdAvailable() override;
  void showVideoAd(const AdPlacementMeta* placement, VideoCompletion completion) override;
  void showDebugPanel() override;

  const std::string& interstitialUnit() const { return interstitialUnit_; }
  const std::string& rewardedUnit() const { return rewardedUnit_; }
  int failedInterstitialLoads() const { return interstitialLoadAttempts; }
  int failedVideoLoads() const { return videoLoadAttempts; }

 private:
  class InterstitialEvents;
  class RewardedEvents;
  struct Lifetime {
    AppLovinMaxWrapper* wrapper;
  };

  void initialised();
  void retryLoad(bool rewarded);
  void interstitialLoadFailed(int code, const std::string& message);
  void interstitialDisplayed();
  void interstitialClicked();
  void interstitialHidden();
  void interstitialDisplayFailed(int code, const std::string& message);
  void answerInterstitial(bool shown);
  void videoLoadFailed(int code, const std::string& message);
  void videoRewarded();
  void videoHidden();
  void videoDisplayFailed(int code, const std::string& message);
  void videoFailurePath();

  AdMediationService& service_;
  bool debugBuild_;
  std::string interstitialUnit_;
  std::string rewardedUnit_;

  bool isVideoAdShowing = false;
  int videoLoadAttempts = 0;
  VideoCompletion videoAdCompletion;
  InterstitialCompletion interstitialCompletion;
  int interstitialLoadAttempts = 0;
  bool interstitialWasDisplayed_ = false;

  // Scheduled work finds the wrapper through this and drops itself once the wrapper is gone.
  std::shared_ptr<Lifetime> lifetime_;
  std::shared_ptr<InterstitialEvents> interstitialEvents_;
  std::shared_ptr<RewardedEvents> rewardedEvents_;
};

}  // namespace carom
