/*
 * Default answers for when no real service fills the slot. Callbacks run at once, inside the
 * request itself, so callers must cope with an answer arriving before the call returns.
 */
#include "economy/achievements/AchievementPlatform.h"

namespace carom {
namespace {

constexpr const char* kName = "AchievementPlatform";

}  // namespace

bool AchievementPlatform::userIsAuthenticated() { return false; }

void AchievementPlatform::authenticate(Done done) {
  standingIn(kName);
  if (done) done(false);
}

void AchievementPlatform::reportProgress(const std::string&, float, Done done) {
  standingIn(kName);
  if (done) done(false);
}

void AchievementPlatform::loadAchievementDescriptions(Descriptions answer) {
  standingIn(kName);
  // An empty list still answers the caller.
  if (answer) answer({});
}

void AchievementPlatform::showAchievementsUI() { standingIn(kName); }

}  // namespace carom
