#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/AdMediationService.h"

namespace carom {

// One advert the stand-in puts on screen.
struct LocalAdvert {
  bool rewarded = false;
  std::string adUnitId;
  // How long it plays before it may be closed (or, rewarded, before it pays out).
  float seconds = 0.0f;
};

// How a shown advert ended: played to its end, closed before it, or tapped through.
enum class LocalAdvertEnd { Watched, ClosedEarly, Clicked };

// The desktop stand-in for the mediation service. A load fills after a few frames (or fails, as a
// test sets it); a shown advert goes to the display the game installed, a full-screen panel, and
// without one plays unseen for a number of frames. Every callback is posted to the main-thread
// queue, so it arrives on a later frame. Main thread only.
class LocalAdMediationService : public AdMediationService {
 public:
  using Display = std::function<void(const LocalAdvert& advert, std::function<void(LocalAdvertEnd)> ended)>;

  static constexpr int kDefaultFillFrames = 30;
  static constexpr int kDefaultUnseenFrames = 60;
  static constexpr float kAdvertSeconds = 5.0f;
  static constexpr int kNoFillCode = 204;

  static LocalAdMediationService& shared();

  // Where adverts show; empty plays them unseen. The installer clears it before it goes.
  void setDisplay(Display display) { display_ = std::move(display); }
  void setFillFrames(int frames) { fillFrames_ = frames; }
  void setUnseenFrames(int frames) { unseenFrames_ = frames; }
  // The next `count` loads fail with "no fill"; a negative count fails every load.
  void setLoadFailures(int count) { loadFailures_ = count; }
  void setDisplayFails(bool fails) { displayFails_ = fails; }
  // How an advert shown without a display ends.
  void setUnseenEnd(LocalAdvertEnd end) { unseenEnd_ = end; }
  int loadRequests() const { return loadRequests_; }
  int shows() const { return shows_; }
  // A fresh process: nothing initialised, loaded or subscribed; answers still under way are dropped.
  void reset();

  void setSdkKey(const std::string&) override {}
  void setUserId(const std::string&) override {}
  void setDoNotSell(bool) override {}
  void setIsAgeRestrictedUser(bool) override {}
  void setVerboseLogging(bool) override {}
  void initialize(std::function<void()> initialised) override;
  bool isInitialized() const override { return initialized_; }

  void subscribeInterstitialCallbacks(std::weak_ptr<AdUnitListener> listener) override {
    interstitial_.listener = std::move(listener);
  }
  void subscribeRewardedCallbacks(std::weak_ptr<AdUnitListener> listener) override {
    rewarded_.listener = std::move(listener);
  }

  void loadInterstitial(const std::string& adUnitId) override { load(interstitial_, adUnitId); }
  bool isInterstitialReady(const std::string& adUnitId) const override { return ready(interstitial_, adUnitId); }
  void showInterstitial(const std::string& adUnitId) override { show(interstitial_, adUnitId, false); }
  void loadRewardedAd(const std::string& adUnitId) override { load(rewarded_, adUnitId); }
  bool isRewardedAdReady(const std::string& adUnitId) const override { return ready(rewarded_, adUnitId); }
  void showRewardedAd(const std::string& adUnitId) override { show(rewarded_, adUnitId, true); }

  void showMediationDebugger() override;

 private:
  struct Unit {
    std::weak_ptr<AdUnitListener> listener;
    std::string loadedId;
    bool loading = false;
    bool showing = false;
  };

  void load(Unit& unit, const std::string& adUnitId);
  static bool ready(const Unit& unit, const std::string& adUnitId);
  void show(Unit& unit, const std::string& adUnitId, bool rewarded);
  void ended(Unit& unit, const std::string& adUnitId, bool rewarded, LocalAdvertEnd end);
  // Runs `work` on the main thread `frames` frames from now, unless the service was reset meanwhile.
  void later(int frames, std::function<void()> work);
  // The unit's listener, when it is still there.
  static void tell(const Unit& unit, const std::function<void(AdUnitListener&)>& call);

  Unit interstitial_;
  Unit rewarded_;
  Display display_;
  bool initialized_ = false;
  int fillFrames_ = kDefaultFillFrames;
  int unseenFrames_ = kDefaultUnseenFrames;
  int loadFailures_ = 0;
  bool displayFails_ = false;
  LocalAdvertEnd unseenEnd_ = LocalAdvertEnd::Watched;
  int loadRequests_ = 0;
  int shows_ = 0;
  std::uint64_t generation_ = 0;
};

}  // namespace carom
