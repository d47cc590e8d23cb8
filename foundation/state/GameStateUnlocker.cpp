/*
 * Keeps each GameStateLocks value as the bit of the same number in one flag word, which
 * GameStateFlags stores again on every change.
 */
#include "foundation/state/GameStateUnlocker.h"

#include <string>

#include "foundation/state/GameStateController.h"

namespace carom {

GameStateUnlocker::GameStateUnlocker() : stateFlags(std::string(GameStateController::kUnlocksKey)) {}

// Replaces the word in memory with the stored one, or with 0 when the key is absent.
void GameStateUnlocker::loadState() { stateFlags = GameStateFlags(std::string(GameStateController::kUnlocksKey)); }

void GameStateUnlocker::saveState() { stateFlags.save(); }

bool GameStateUnlocker::itemIsUnlocked(GameStateLocks flag) const {
  return stateFlags.flagIsSet(static_cast<std::int32_t>(flag));
}

void GameStateUnlocker::unlockItem(GameStateLocks flag, bool isUnlocked) {
  stateFlags.setFlag(static_cast<std::int32_t>(flag), isUnlocked);
}

void GameStateUnlocker::lockAll() { stateFlags.clear(0); }

}  // namespace carom
