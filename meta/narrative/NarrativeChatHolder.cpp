/*
 * Keeps a chat's seen mark in the player's saved state, under the key built from its level number.
 */
#include "meta/narrative/NarrativeChatHolder.h"

#include <chrono>

#include "foundation/clock/TimeController.h"
#include "foundation/state/GameStateController.h"

namespace carom {

bool NarrativeChatHolder::hasNarrativeBeenSeen() const { return GameStateController::playerKeyExists(GetSaveKey()); }

// Stores the current time cut to whole seconds; hasNarrativeBeenSeen() checks only that the key
// exists.
void NarrativeChatHolder::markNarrativeAsSeen() {
  GameStateController::setPlayerDateTimeForKey(GetSaveKey(),
                                               std::chrono::floor<std::chrono::seconds>(TimeController::timeNow()));
}

void NarrativeChatHolder::unmarkNarrativeAsSeen() { GameStateController::removePlayerKey(GetSaveKey()); }

}  // namespace carom
