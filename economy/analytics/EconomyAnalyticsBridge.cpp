/*
 * Forwards economy events to the analytics controller and lends the sound and shake buttons a
 * counting function. The controller is looked up for each event, so an event that finds none is
 * dropped without an error.
 */
#include "economy/analytics/EconomyAnalyticsBridge.h"

#include "playfield/camera/ShakeButton.h"
#include "services/analytics/WumbleAnalyticsController.h"
#include "ui/audio/SoundButton.h"

namespace carom {

void EconomyAnalyticsBridge::awake() {
  analyticsSlot_ = EconomyAnalytics::install(*this);
  // Captures nothing, so the copies kept by the buttons hold no pointer to this component.
  const auto count = [](std::string_view eventID) {
    if (auto* analytics = WumbleAnalyticsController::instance()) analytics->logNonCriticalEvent(eventID);
  };
  SoundButton::logNonCriticalEvent = count;
  ShakeButton::logNonCriticalEvent = count;
}

void EconomyAnalyticsBridge::onDestroy() {
  // Undoes everything awake set up; the button hooks are static and would otherwise stay in place
  // after this component is gone.
  analyticsSlot_.reset();
  SoundButton::logNonCriticalEvent = nullptr;
  ShakeButton::logNonCriticalEvent = nullptr;
}

void EconomyAnalyticsBridge::logEventOutOfHearts(int levelNumber, std::string_view revision, std::string_view mapID) {
  if (auto* analytics = WumbleAnalyticsController::instance()) analytics->logEventOutOfHearts(levelNumber, revision, mapID);
}

void EconomyAnalyticsBridge::logEventItemAcquired(std::string_view itemID, int amount, int balance, int coinCost,
                                                  std::string_view source) {
  if (auto* analytics = WumbleAnalyticsController::instance()) {
    analytics->logEventItemAcquired(itemID, amount, balance, coinCost, source);
  }
}

}  // namespace carom
