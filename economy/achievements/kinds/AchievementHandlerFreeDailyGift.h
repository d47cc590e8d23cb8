#pragma once

#include "economy/achievements/AchievementHandler.h"

namespace carom {

// Counts every free daily gift claimed. Observes "FreeDailyGiftClaimed" while started.
class AchievementHandlerFreeDailyGift : public AchievementHandler {
 public:
  static constexpr const char* kBehaviourKey = "CountDailyRewards";

  std::string behaviourKey() const override { return kBehaviourKey; }
  void startCheckingForProgress() override;
  void stopCheckingForProgress() override;
  void giftWasClaimed();
};

}  // namespace carom
