#include "services/analytics/DirectorAnalytics.h"

#include "services/analytics/WumbleAnalyticsController.h"

namespace carom {

void DirectorAnalytics::awake() {
  OnlineServices::install(this);
  PlayAnalytics::install(this);
}

void DirectorAnalytics::onDestroy() {
  if (&OnlineServices::current() == this) OnlineServices::install(nullptr);
  if (PlayAnalytics::instance() == this) PlayAnalytics::install(nullptr);
}

void DirectorAnalytics::logEventLevelStart(int levelNumber, const std::string& revision, const std::string& mapId) {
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

}  // namespace carom
