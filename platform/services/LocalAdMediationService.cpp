/*
 * Walks an interstitial and a rewarded advert through load, show, end and close with no network,
 * telling the listener subscribed to each unit at each step. A load fills loadedId, a show uses it
 * up, the display or a frame count reports the end, and ended sends any click or reward before the
 * close. Both kinds share this code and differ only in their Unit and the rewarded flag. Delayed
 * steps run through later, which ties them to generation_, so a reset cuts off what is under way.
 */
#include "platform/services/LocalAdMediationService.h"

#include "platform/core/MainThreadQueue.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

constexpr const char* kNetworkName = "Carom house adverts";
constexpr int kNotReadyCode = -23;

AdInfo infoFor(const std::string& adUnitId) { return AdInfo{.adUnitIdentifier = adUnitId, .networkName = kNetworkName}; }

}  // namespace

LocalAdMediationService& LocalAdMediationService::shared() {
  static LocalAdMediationService service;
  return service;
}

void LocalAdMediationService::reset() {
  // Queued work compares the generation it captured with this one; without the step an old load
  // could still fill the emptied unit.
  ++generation_;
  interstitial_ = Unit{};
  rewarded_ = Unit{};
  display_ = nullptr;
  initialized_ = false;
  fillFrames_ = kDefaultFillFrames;
  unseenFrames_ = kDefaultUnseenFrames;
  loadFailures_ = 0;
  displayFails_ = false;
  unseenEnd_ = LocalAdvertEnd::Watched;
  loadRequests_ = 0;
  shows_ = 0;
}

// Counts frames by posting itself again with one fewer: later(3, work) passes through 3, 2 and 1
// and runs the work on the third. Zero or less acts like 1, so work is never run inside the call.
void LocalAdMediationService::later(int frames, std::function<void()> work) {
  const std::uint64_t generation = generation_;
  MainThreadQueue::post([this, frames, generation, work = std::move(work)]() mutable {
    if (generation != generation_) return;
    if (frames > 1) {
      later(frames - 1, std::move(work));
      return;
    }
    work();
  });
}

void LocalAdMediationService::tell(const Unit& unit, const std::function<void(AdUnitListener&)>& call) {
  // The lock keeps the listener alive during the call; one already gone is skipped silently.
  if (const std::shared_ptr<AdUnitListener> listener = unit.listener.lock()) call(*listener);
}

void LocalAdMediationService::initialize(std::function<void()> initialised) {
  later(1, [this, initialised = std::move(initialised)] {
    initialized_ = true;
    if (initialised) initialised();
  });
}

void LocalAdMediationService::load(Unit& unit, const std::string& adUnitId) {
  ++loadRequests_;
  unit.loading = true;
  // The outcome is fixed at the request, not at the fill. A count of 2 fails two loads and stops
  // at 0; -1 is never lowered, so loads go on failing.
  const bool fails = loadFailures_ != 0;
  if (loadFailures_ > 0) --loadFailures_;
  later(fillFrames_, [&unit, adUnitId, fails] {
    unit.loading = false;
    if (fails) {
      tell(unit, [&](AdUnitListener& l) { l.onLoadFailed(adUnitId, AdError{.code = kNoFillCode, .message = "No Fill"}); });
      return;
    }
    // Set before the listener is told, so onLoaded may already show the advert.
    unit.loadedId = adUnitId;
    tell(unit, [&](AdUnitListener& l) { l.onLoaded(adUnitId, infoFor(adUnitId)); });
  });
}

bool LocalAdMediationService::ready(const Unit& unit, const std::string& adUnitId) {
  return !unit.showing && !unit.loadedId.empty() && unit.loadedId == adUnitId;
}

void LocalAdMediationService::show(Unit& unit, const std::string& adUnitId, bool rewarded) {
  // A refused show leaves loadedId alone, so an advert that was loaded can still be shown later.
  if (displayFails_ || !ready(unit, adUnitId)) {
    const AdError error{.code = kNotReadyCode, .message = displayFails_ ? "Display failed" : "Ad not ready"};
    later(1, [&unit, adUnitId, error] {
      tell(unit, [&](AdUnitListener& l) { l.onDisplayFailed(adUnitId, error, infoFor(adUnitId)); });
    });
    return;
  }
  ++shows_;
  // Used up at the request, so a second show in the same frame is answered as not ready: one load
  // gives one show.
  unit.loadedId.clear();
  unit.showing = true;
  later(1, [this, &unit, adUnitId, rewarded] {
    tell(unit, [&](AdUnitListener& l) { l.onDisplayed(adUnitId, infoFor(adUnitId)); });
    // A display may call back long after this step, outside the check in later, so the end carries
    // its own generation.
    const std::uint64_t generation = generation_;
    auto end = [this, &unit, adUnitId, rewarded, generation, answered = false](LocalAdvertEnd how) mutable {
      // One end per advert, and none for an advert of a service that was reset meanwhile.
      if (answered || generation != generation_) return;
      answered = true;
      ended(unit, adUnitId, rewarded, how);
    };
    if (display_) {
      display_(LocalAdvert{.rewarded = rewarded, .adUnitId = adUnitId, .seconds = kAdvertSeconds}, std::move(end));
    } else {
      later(unseenFrames_, [end = std::move(end), how = unseenEnd_]() mutable { end(how); });
    }
  });
}

// Only Watched pays a reward, and only for a rewarded advert; ClosedEarly goes straight to
// onHidden. With the defaults and no display, onHidden comes 63 frames after the show: 1 to
// display, 60 unseen, 1 here and 1 to close.
void LocalAdMediationService::ended(Unit& unit, const std::string& adUnitId, bool rewarded, LocalAdvertEnd end) {
  later(1, [this, &unit, adUnitId, rewarded, end] {
    const AdInfo info = infoFor(adUnitId);
    if (end == LocalAdvertEnd::Clicked) tell(unit, [&](AdUnitListener& l) { l.onClicked(adUnitId, info); });
    if (end == LocalAdvertEnd::Watched && rewarded)
      tell(unit, [&](AdUnitListener& l) { l.onReceivedReward(adUnitId, "coins", 1, info); });
    // The advert closes on the frame after its last callback, as a hosted one does.
    later(1, [&unit, adUnitId, info] {
      // Cleared first, so onHidden may show the next advert if one is loaded.
      unit.showing = false;
      tell(unit, [&](AdUnitListener& l) { l.onHidden(adUnitId, info); });
    });
  });
}

void LocalAdMediationService::showMediationDebugger() {
  Log::info("[LocalAdMediationService] interstitial " + std::string(interstitial_.loadedId.empty() ? "empty" : "ready") +
            ", rewarded " + std::string(rewarded_.loadedId.empty() ? "empty" : "ready"));
}

}  // namespace carom
