#pragma once

#include <functional>

namespace carom {

struct AdPlacementMeta;

// The advert controller's only way to an advert network: one implementation per kind of network.
// The interstitial completion answers whether the advert counts as shown; the rewarded completion
// answers the reward amount, 1 for a video that paid out and 0 otherwise. Every completion is
// answered once. Main thread only.
class AdNetworkWrapper {
 public:
  using InterstitialCompletion = std::function<void(bool shown)>;
  using VideoCompletion = std::function<void(int amount)>;

  virtual ~AdNetworkWrapper() = default;

  virtual void startAdNetwork(bool hasTrackingAuth) = 0;
  virtual void setApplicationPause(bool isPaused) = 0;
  virtual bool isInterstitialAvailable() = 0;
  virtual void loadInterstitial() = 0;
  virtual void showInterstitial(const AdPlacementMeta* placement, InterstitialCompletion completion) = 0;
  virtual bool videoAdIsShowing() = 0;
  virtual void forceVideoAdCompletion() = 0;
  virtual void loadVideoAd() = 0;
  virtual bool isVideoAdAvailable() = 0;
  virtual void showVideoAd(const AdPlacementMeta* placement, VideoCompletion completion) = 0;
  virtual void showDebugPanel() {}
};

}  // namespace carom
