/*
 * Each claim posted while observing adds one; the payload is ignored, and claims made before the
 * start aren't looked up.
 */
#include "economy/achievements/kinds/AchievementHandlerFreeDailyGift.h"

namespace carom {

void AchievementHandlerFreeDailyGift::startCheckingForProgress() {
  observe("FreeDailyGiftClaimed", [this](const std::any&) { giftWasClaimed(); });
}

void AchievementHandlerFreeDailyGift::stopCheckingForProgress() { stopObserving(); }

void AchievementHandlerFreeDailyGift::giftWasClaimed() { incrementCounter(1); }

}  // namespace carom
