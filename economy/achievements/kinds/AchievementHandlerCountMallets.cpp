/*
 * One post is one step of the counter, whatever its payload holds; starting only registers the
 * observer and adds nothing.
 */
#include "economy/achievements/kinds/AchievementHandlerCountMallets.h"

namespace carom {

void AchievementHandlerCountMallets::startCheckingForProgress() {
  observe("MalletWasUsed", [this](const std::any&) { itemWasUsed(); });
}

void AchievementHandlerCountMallets::stopCheckingForProgress() { stopObserving(); }

void AchievementHandlerCountMallets::itemWasUsed() { incrementCounter(1); }

}  // namespace carom
