/*
 * The use itself is the unit counted: every post received adds one, and no earlier total is read
 * at the start.
 */
#include "economy/achievements/kinds/AchievementHandlerCountShufflers.h"

namespace carom {

void AchievementHandlerCountShufflers::startCheckingForProgress() {
  observe("ShufflerWasUsed", [this](const std::any&) { itemWasUsed(); });
}

void AchievementHandlerCountShufflers::stopCheckingForProgress() { stopObserving(); }

void AchievementHandlerCountShufflers::itemWasUsed() { incrementCounter(1); }

}  // namespace carom
