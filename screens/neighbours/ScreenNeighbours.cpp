/*
 * Stands in for screens and flows outside the level screens: each call reports through
 * standingIn(), and those with a result return a value meaning "nothing there".
 */
#include "screens/neighbours/ScreenNeighbours.h"

namespace carom {
namespace {

constexpr const char* kNeighboursName = "ScreenNeighbours";

}  // namespace

void ScreenNeighbours::showFailThreeStageEvent() { standingIn(kNeighboursName); }
void ScreenNeighbours::showThreeStageEvent() { standingIn(kNeighboursName); }
void ScreenNeighbours::showDailySeededEvent() { standingIn(kNeighboursName); }
void ScreenNeighbours::showDailyChallengeEvent() { standingIn(kNeighboursName); }

bool ScreenNeighbours::isPlayingFromHeroesJourney() {
  standingIn(kNeighboursName);
  return false;
}

void ScreenNeighbours::showHeroesJourney() { standingIn(kNeighboursName); }

int ScreenNeighbours::boostTypeForCallout(int, const std::string&) {
  standingIn(kNeighboursName);
  // 0 is the value for no boost, and addStartBoost() accepts it without effect.
  return 0;
}

void ScreenNeighbours::addStartBoost(int) { standingIn(kNeighboursName); }
void ScreenNeighbours::clearStartingBoosts() { standingIn(kNeighboursName); }

void ScreenNeighbours::tryShowPermissionPanel(Action completion) {
  standingIn(kNeighboursName);
  // Run at once, so that whatever the caller put after the prompt still happens.
  if (completion) completion();
}

}  // namespace carom
