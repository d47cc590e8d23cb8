#pragma once

#include "economy/achievements/AchievementHandler.h"

namespace carom {

// Counts every shuffler used. Observes "ShufflerWasUsed" while started.
class AchievementHandlerCountShufflers : public AchievementHandler {
 public:
  static constexpr const char* kBehaviourKey = "CountShufflers";

  std::string behaviourKey() const override { return kBehaviourKey; }
  void startCheckingForProgress() override;
  void stopCheckingForProgress() override;
  void itemWasUsed();
};

}  // namespace carom
