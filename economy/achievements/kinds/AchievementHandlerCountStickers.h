#pragma once

#include "economy/achievements/AchievementHandler.h"

namespace carom {

// The number of stickers unlocked, recomputed when one unlocks and after the boot. Observes "StickerUnlocked" and
// "BootstrapDidCompleteNotification" while started and counts once at the start.
class AchievementHandlerCountStickers : public AchievementHandler {
 public:
  static constexpr const char* kBehaviourKey = "CountStickers";

  std::string behaviourKey() const override { return kBehaviourKey; }
  void startCheckingForProgress() override;
  void stopCheckingForProgress() override;
  void updateCount();
};

}  // namespace carom
