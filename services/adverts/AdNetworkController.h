#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/collections/MappedList.h"
#include "services/adverts/AdPlacementMeta.h"
#include "services/adverts/Adverts.h"

namespace carom {

class AdNetworkWrapper;
class BootCompletion;
class Command;

// Decides when the game may show an advert and runs the two advert flows: interstitials between
// levels behind a chain of gates, and rewarded videos the player asks for. Owns the placements of
// "defineAdPlacement" lines and the network wrapper, which it chooses in the second boot pass and
// starts 10 s later. Turns the sound effects down while an advert plays, reports the advert
// analytics events and opens the please-wait and advert error panels. One shared instance, made on
// first use; the booter installs it as the screens' Adverts. Main thread only.
class AdNetworkController : public Adverts {
 public:
  using Action = std::function<void()>;

  static constexpr const char* kDefineCommand = "defineAdPlacement";
  static constexpr const char* noAdsIAP = "wumble_no_ads";
  static constexpr const char* kLastVideoAdKey = "LastVideoAd";
  static constexpr const char* kAlwaysShowInterstitialsPreference = "testbot_alwaysShowInterstitials";
  static constexpr const char* kTestingOverridePreference = "testing_ad_override";
  static constexpr float kNetworkStartDelay = 10.0f;
  static constexpr float kFakeAdSeconds = 3.0f;
  static constexpr int kFakeAdReward = 75;
  static constexpr const char* kFakeAdPanel = "FakeEditorAd";
  static constexpr const char* kFakeInterstitialPanel = "FakeEditorInterstitial";

  // A development (debug) build: placements use their dev flags and the testing preferences count.
  static inline bool developmentBuild = false;
  static inline bool hasSeenRefillLifeAdThisSession = false;

  static AdNetworkController& instance();
  // A fresh process: no placements, no network, nothing pending.
  static void resetForNewRun();

  AdNetworkController();
  ~AdNetworkController() override;

  // First boot pass: registers "defineAdPlacement".
  void bootstrap();
  void defineAdPlacement(const Command& line);
  // Second boot pass: chooses the wrapper and schedules its start; completes at once.
  void bootstrapDidComplete(BootCompletion completion);
  // Tests and tools put another wrapper in place; it starts like the chosen one.
  void setAdNetwork(std::unique_ptr<AdNetworkWrapper> wrapper);
  void startAdNetwork();

  bool adPlacementIsAvailable(const std::string& placementName) override;
  bool isVideoAdAvailable() override;
  bool shouldShowRefillLifeAdOffer() override;
  void markRefillLifeAdSeen() override { hasSeenRefillLifeAdThisSession = true; }
  bool shouldShowEarnCoinsAdOffer() override;
  bool shouldShowInterstitial(const std::string& placement);

  void showInterstitial(const std::string& placementID, Completion completion) override;
  // The upsell panel's way in: no gates.
  void showInterstitialFromPresentationPanel(const std::string& placementID, Completion completion);
  void interstitialDidComplete(bool success);

  void showVideoAdWithWait(const std::string& placementName, Action onFail, Reward completion) override;
  // At once, without waiting or checks.
  void showVideoAd(const std::string& placementName, Reward completion);

  // Grants the no-adverts item through the catalogue.
  static void unlockNoAdsIAP();
  static bool isSupportedPlatform() { return true; }

  void forceVideoAdComplete();
  bool videoAdIsShowing();
  void setApplicationPause(bool paused);
  std::string debugNetworkStateString();
  void showNetworkDebugPanel();
  // The development host's stand-in adverts.
  bool showFakeEditorAd(Reward completion);
  bool showFakeEditorInterstitial();

  bool hasAdNetworkStarted() const { return hasAdNetworkStarted_; }
  AdNetworkWrapper* adNetwork() const { return adNetwork_.get(); }
  float videoAdMinutesInterval() const { return videoAdMinutesInterval_; }
  const AdPlacementMeta* placement(std::string_view placementID) const;

 private:
  void tryShowInterstitial(const std::string& placementID);
  void answerPendingInterstitial(bool shown);
  void waitForVideo(std::string placementName, float secondsLeft, Action failed, Reward done);
  static bool debugPreference(const char* key);

  std::unique_ptr<AdNetworkWrapper> adNetwork_;
  bool hasAdNetworkStarted_ = false;
  float videoAdMinutesInterval_ = 0.0f;
  MappedList<std::shared_ptr<AdPlacementMeta>> adPlacements_{8};
  Completion interstitialCompletion_;
  // Bumped by a reset, so a start or a wait scheduled before it is dropped.
  std::shared_ptr<int> generation_;
};

}  // namespace carom
