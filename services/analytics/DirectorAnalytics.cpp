/*
 * Passes the director's calls on to the analytics, segment and leaderboard controllers and keeps
 * no event data of its own. awake installs the object in two service slots and gives the shared
 * AnalyticsReadings three functions that ask the powerups for their state; onDestroy undoes both.
 * In between, the logEvent methods fetch the analytics controller anew on each call and drop the
 * event when there is none. Level start, end and failure go to static methods of
 * SegmentController, so they do not depend on the analytics controller being present.
 */
#include "services/analytics/DirectorAnalytics.h"

#include "playfield/powerups/PowerupController.h"
#include "services/analytics/AnalyticsReadings.h"
#include "services/analytics/WumbleAnalyticsController.h"
#include "services/segments/SegmentController.h"
#include "services/social/LeaderboardController.h"

namespace carom {

void DirectorAnalytics::awake() {
  onlineSlot_ = OnlineServices::install(*this);
  analyticsSlot_ = PlayAnalytics::install(*this);
  AnalyticsReadings& readings = AnalyticsReadings::shared();
  // These functions capture nothing and look the powerup controller up at each reading, so they
  // follow whichever one exists at that moment. With none, the two counts read 0.
  readings.powerupsUsedThisLevel = [] {
    const PowerupController* powerups = PowerupController::instance();
    return powerups ? powerups->powerupsUsedThisLevel : 0;
  };
  readings.totalPowerupCount = [] {
    const PowerupController* powerups = PowerupController::instance();
    return powerups ? powerups->getTotalCurrentPowerupCount() : 0;
  };
  readings.powerupInventorySummary = [] { return PowerupController::inventorySummaryAbbreviated(); };
}

void DirectorAnalytics::onDestroy() {
  onlineSlot_.reset();
  analyticsSlot_.reset();
  AnalyticsReadings& readings = AnalyticsReadings::shared();
  // Null marks a reading as unset. extendedInventory, for one, tests for that before it calls and
  // then uses an empty text.
  readings.powerupsUsedThisLevel = nullptr;
  readings.totalPowerupCount = nullptr;
  readings.powerupInventorySummary = nullptr;
}

void DirectorAnalytics::logEventLevelStart(int levelNumber, const std::string& revision, const std::string& mapId) {
  // instance() searches the scene when it holds no controller and logs an error if it finds none.
  // A missing controller therefore costs the event and one error line per call.
  if (auto* analytics = WumbleAnalyticsController::instance()) analytics->logEventLevelStart(levelNumber, revision, mapId);
}

void DirectorAnalytics::logEventLevelConclude(int levelNumber, const std::string& result, int score, int stars,
                                              const std::string& revision, const std::string& mapId) {
  if (auto* analytics = WumbleAnalyticsController::instance()) {
    analytics->logEventLevelConclude(levelNumber, result, score, stars, revision, mapId);
  }
}

void DirectorAnalytics::logEventConsumableSpent(std::string_view itemID, int amount, int balance) {
  if (auto* analytics = WumbleAnalyticsController::instance()) analytics->logEventConsumableSpent(itemID, amount, balance);
}

void DirectorAnalytics::logEventConsumableAcquired(std::string_view itemID, int amount, int balance, bool hardCurrency,
                                                   std::string_view source) {
  if (auto* analytics = WumbleAnalyticsController::instance()) {
    analytics->logEventConsumableAcquired(itemID, amount, balance, hardCurrency, source);
  }
}

void DirectorAnalytics::logEventPowerupAcquired(std::string_view itemID, int amountAcquired, int amountTotal,
                                                int coinCost, std::string_view source) {
  if (auto* analytics = WumbleAnalyticsController::instance()) {
    analytics->logEventPowerupAcquired(itemID, amountAcquired, amountTotal, coinCost, source);
  }
}

void DirectorAnalytics::logEventPowerupUsed(std::string_view itemID, int amountUsed, int amountTotal) {
  if (auto* analytics = WumbleAnalyticsController::instance()) analytics->logEventPowerupUsed(itemID, amountUsed, amountTotal);
}

void DirectorAnalytics::gameDidStart(int levelNumber, bool isMainMap) {
  // Informs the segments only; the analytics event for a level start comes through
  // logEventLevelStart, a separate call.
  SegmentController::gameDidStart(levelNumber, isMainMap);
}

void DirectorAnalytics::gameDidEnd() { SegmentController::gameDidEnd(); }

void DirectorAnalytics::setPlayerHasFailedAtLeastOneLevel() {
  SegmentController::setPlayerInSegment(PlayerSegment::hasFailedAtLeastOneLevel);
}

void DirectorAnalytics::bootLeaderboards() { LeaderboardController::instance().bootstrap(); }

}  // namespace carom
