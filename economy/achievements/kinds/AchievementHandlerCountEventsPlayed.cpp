/*
 * Each notification triggers a full recount: the total is read from AchievementCounts and handed
 * over whole, so a repeated post can't count the same event twice.
 */
#include "economy/achievements/kinds/AchievementHandlerCountEventsPlayed.h"

#include "economy/achievements/AchievementCounts.h"

namespace carom {

void AchievementHandlerCountEventsPlayed::startCheckingForProgress() {
  observe("EventLevelCompleted", [this](const std::any&) { updateCount(); });
  updateCount();
}

void AchievementHandlerCountEventsPlayed::stopCheckingForProgress() { stopObserving(); }

void AchievementHandlerCountEventsPlayed::updateCount() {
  setSpecificCount(AchievementCounts::current().playedMapEventsCount());
}

}  // namespace carom
