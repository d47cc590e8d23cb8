/*
 * Both notifications and the start run the same recount. As it sets a total and adds nothing, it
 * may run any number of times without inflating the count.
 */
#include "economy/achievements/kinds/AchievementHandlerCountStickers.h"

#include "economy/achievements/AchievementCounts.h"

namespace carom {

void AchievementHandlerCountStickers::startCheckingForProgress() {
  observe("StickerUnlocked", [this](const std::any&) { updateCount(); });
  observe("BootstrapDidCompleteNotification", [this](const std::any&) { updateCount(); });
  updateCount();
}

void AchievementHandlerCountStickers::stopCheckingForProgress() { stopObserving(); }

void AchievementHandlerCountStickers::updateCount() {
  setSpecificCount(AchievementCounts::current().unlockedStickersCount());
}

}  // namespace carom
