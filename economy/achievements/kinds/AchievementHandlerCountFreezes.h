#pragma once

#include "economy/achievements/AchievementHandler.h"

namespace carom {

// Counts every freeze used. Observes "FreezeWasUsed" while started.
class AchievementHandlerCountFreezes : public AchievementHandler {
 public:
  static constexpr const char* kBehaviourKey = "CountFreezes";

  std::string behaviourKey() const override { return kBehaviourKey; }
  void startCheckingForProgress() override;
  void stopCheckingForProgress() override;
  void itemWasUsed();
};

}  // namespace carom
