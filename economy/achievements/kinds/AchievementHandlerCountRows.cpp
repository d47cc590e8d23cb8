/*
 * Each post carries an increment, not a running total, so posts of 2 and then 3 add 5 in all.
 */
#include "economy/achievements/kinds/AchievementHandlerCountRows.h"

#include "engine/notifications/NotificationServer.h"

namespace carom {

void AchievementHandlerCountRows::startCheckingForProgress() {
  observe("ClearedSolidRowCountChanged", [this](const std::any& payload) { clearedSolidRowCountChanged(payload); });
}

void AchievementHandlerCountRows::stopCheckingForProgress() { stopObserving(); }

void AchievementHandlerCountRows::clearedSolidRowCountChanged(const std::any& payload) {
  const int* rows = NotificationServer::payloadAs<int>(payload, "[AchievementHandlerCountRows]");
  // The null test must come before the dereference; the sign test keeps the counter from moving
  // backwards.
  if (rows != nullptr && *rows > 0) incrementCounter(*rows);
}

}  // namespace carom
