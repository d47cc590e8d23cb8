#pragma once

#include <functional>
#include <string>

#include "engine/slots/ServiceSlot.h"

namespace carom {

// What the screens ask of the advert network, by placement name. The advert controller installs
// itself here at boot; until then the neutral form answers "no advert available": no placement is
// available, a rewarded video fails at once and an interstitial comes back not shown, so every flow
// goes on as if the player had declined.
class Adverts : public ServiceSlot<Adverts> {
 public:
  using Completion = std::function<void(bool wasShown)>;
  using Reward = std::function<void(int rewardAmount)>;

  static constexpr const char* kPostLevelInterstitial = "adPlacement_interstitial_postLevel";
  static constexpr const char* kStartWithBoost = "adPlacement_rewardedVideo_startWithBoost";
  static constexpr const char* kRefillLife = "adPlacement_rewardedVideo_refillLife";
  static constexpr const char* kSecondDaily = "adPlacement_rewardedVideo_secondDaily";
  static constexpr const char* kFirstDaily = "adPlacement_rewardedVideo_firstDaily";
  static constexpr const char* kEarnCoinsPostLevel = "adPlacement_rewardedVideo_earnCoins_postLevel";
  static constexpr const char* kContinueWithAd = "adPlacement_rewardedVideo_continueWithAd";
  static constexpr const char* kActivateLastLife = "adPlacement_rewardedVideo_activateLastLife";

  virtual ~Adverts() = default;

  virtual bool adPlacementIsAvailable(const std::string& placement);
  // Whether a rewarded video can be shown now.
  virtual bool isVideoAdAvailable();
  // onFail (may be empty) runs when no video can be shown or it was skipped; completion with the reward.
  virtual void showVideoAdWithWait(const std::string& placement, std::function<void()> onFail, Reward completion);
  virtual void showInterstitial(const std::string& placement, Completion completion);
  virtual bool shouldShowRefillLifeAdOffer();
  // The refill-life video was watched since the app started.
  virtual void markRefillLifeAdSeen();
  virtual bool shouldShowEarnCoinsAdOffer();
};

}  // namespace carom
