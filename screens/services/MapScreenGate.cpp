/*
 * Stands in for the map screen when none is installed: the level start and the screen requests
 * report through standingIn and do nothing else that a player would see, and the journey query
 * answers no.
 */
#include "screens/services/MapScreenGate.h"

#include <fmt/format.h>

namespace carom {
namespace {

constexpr const char* kName = "MapScreenGate";

}  // namespace

void MapScreenGate::tryStartLevel(int level, std::optional<std::string> revision, std::optional<std::string> map) {
  standingIn(kName);
  // This warning is logged on every call, and an absent revision or map prints as ''.
  KDebug::LogWarning(fmt::format("[MapScreenGate] No map screen to start level {} revision '{}' on map '{}'", level,
                                 revision.value_or(""), map.value_or("")));
}

void MapScreenGate::hideTabs() { standingIn(kName); }
bool MapScreenGate::isPlayingFromHeroesJourney() { return false; }
void MapScreenGate::showHeroesJourney() { standingIn(kName); }
void MapScreenGate::showDailyChallengeEvent() { standingIn(kName); }
void MapScreenGate::showThreeStageEvent() { standingIn(kName); }

}  // namespace carom
