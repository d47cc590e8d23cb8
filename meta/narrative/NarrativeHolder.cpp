/*
 * Stores a narrative's seen mark in the player's game state, where the presence of the key is the
 * mark.
 */
#include "meta/narrative/NarrativeHolder.h"

#include <chrono>

#include "foundation/clock/TimeController.h"
#include "foundation/state/GameStateController.h"

namespace carom {

bool NarrativeHolder::narrativeHasBeenSeen() const { return GameStateController::playerKeyExists(localizationKey); }

void NarrativeHolder::unmarkNarrative() { GameStateController::removePlayerKey(localizationKey); }

void NarrativeHolder::markNarrativeAsSeen() {
  // The time is cut down to whole seconds, so 12.9 is stored as 12.
  GameStateController::setPlayerDateTimeForKey(localizationKey,
                                               std::chrono::floor<std::chrono::seconds>(TimeController::timeNow()));
}

}  // namespace carom
