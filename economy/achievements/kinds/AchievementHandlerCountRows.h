#pragma once

#include "economy/achievements/AchievementHandler.h"

namespace carom {

// Adds the solid rows newly cleared. Observes "ClearedSolidRowCountChanged" (payload: the rows
// newly cleared) while started; a payload of 0 or less adds nothing.
class AchievementHandlerCountRows : public AchievementHandler {
 public:
  static constexpr const char* kBehaviourKey = "CountRows";

  std::string behaviourKey() const override { return kBehaviourKey; }
  void startCheckingForProgress() override;
  void stopCheckingForProgress() override;
  void clearedSolidRowCountChanged(const std::any& payload);
};

}  // namespace carom
