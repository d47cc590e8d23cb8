#pragma once

#include "foundation/state/GameStateFlags.h"
#include "foundation/state/GameStateLocks.h"

namespace carom {

// Holds the unlock flag word of "GSUNLK"; every change stores the word at once.
class GameStateUnlocker {
 public:
  GameStateUnlocker();

  void loadState();
  void saveState();
  bool itemIsUnlocked(GameStateLocks flag) const;
  void unlockItem(GameStateLocks flag, bool isUnlocked);
  void lockAll();
  void clearState() { lockAll(); }
  std::int32_t flagWord() const { return stateFlags.intValue(); }

 private:
  GameStateFlags stateFlags;
};

}  // namespace carom
