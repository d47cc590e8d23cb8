#pragma once

#include <string>

namespace carom {

class AutotestActionList;

// Adds the steps a player takes when the map greets them with a reveal instead of itself: a ball
// pattern dropped by an earlier level is claimed, the lessons and the crafting screen it leads to
// are passed, the ball-pattern offer's popups are put off, and the list goes on from the map. Where
// nothing waits, the steps do nothing.
void addWaitingRevealDetour(AutotestActionList& list);
// The detour, then the map's action: every arrival on the map may bring a reveal first.
void addMapAction(AutotestActionList& list, std::string action, float seconds);

}  // namespace carom
