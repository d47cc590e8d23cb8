#pragma once

#include "services/adverts/AdNetworkWrapper.h"

namespace carom {

// The network of platforms without adverts: nothing is ever available and every show answers at once.
class NoAdsWrapper : public AdNetworkWrapper {
 public:
  void startAdNetwork(bool) override {}
  void setApplicationPause(bool) override {}
  bool isInterstitialAvailable() override { return false; }
  void loadInterstitial() override {}
  void showInterstitial(const AdPlacementMeta*, InterstitialCompletion completion) override {
    if (completion) completion(false);
  }
  bool videoAdIsShowing() override { return false; }
  void forceVideoAdCompletion() override {}
  void loadVideoAd() override {}
  bool isVideoAdAvailable() override { return false; }
  void showVideoAd(const AdPlacementMeta*, VideoCompletion completion) override {
    if (completion) completion(0);
  }
};

}  // namespace carom
