/*
 * The neutral answers: each count calls standingIn with the one shared name and returns 0, so an
 * achievement recomputing from them gains nothing until an implementation overrides them.
 */
#include "economy/achievements/AchievementCounts.h"

namespace carom {
namespace {

constexpr const char* kName = "AchievementCounts";

}  // namespace

int AchievementCounts::craftedPatternCount() {
  standingIn(kName);
  return 0;
}
int AchievementCounts::unlockedPatternCount() {
  standingIn(kName);
  return 0;
}
int AchievementCounts::completedThreeStageEventCount() {
  standingIn(kName);
  return 0;
}
int AchievementCounts::playedMapEventsCount() {
  standingIn(kName);
  return 0;
}
int AchievementCounts::unlockedStickersCount() {
  standingIn(kName);
  return 0;
}

}  // namespace carom
