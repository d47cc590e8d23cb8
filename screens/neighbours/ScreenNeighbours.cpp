#include "screens/neighbours/ScreenNeighbours.h"

namespace carom {
namespace {

constexpr const char* kName = "ScreenNeighbours";

}  // namespace

void ScreenNeighbours::showFailThreeStageEvent() { standingIn(kName); }
void ScreenNeighbours::showThreeStageEvent() { standingIn(kName); }
void ScreenNeighbours::showDailySeededEvent() { standingIn(kName); }
void ScreenNeighbours::showDailyChallengeEvent() { standingIn(kName); }

bool ScreenNeighbours::isPlayingFromHeroesJourney() {
  standingIn(kName);
  return false;
}

void ScreenNeighbours::showHeroesJourney() { standingIn(kName); }

int ScreenNeighbours::boostTypeForCallout(int, const std::string&) {
  standingIn(kName);
  return 0;
}

void ScreenNeighbours::addStartBoost(int) { standingIn(kName); }
void ScreenNeighbours::clearStartingBoosts() { standingIn(kName); }

void ScreenNeighbours::tryShowPermissionPanel(Action completion) {
  standingIn(kName);
  if (completion) completion();
}

}  // namespace carom
