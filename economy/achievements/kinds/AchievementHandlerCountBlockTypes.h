#pragma once

#include <vector>

#include "economy/achievements/AchievementHandler.h"
#include "levels/kinds/BlockType.h"

namespace carom {

// Counts the destroyed blocks whose type is listed; a post without a block counts nothing. Observes "BlockWasDestroyed"
// (payload: the block) while started. Its behaviour key is template data; an empty key is logged each time it is asked.
class AchievementHandlerCountBlockTypes : public AchievementHandler {
 public:
  // Template data.
  std::string blockTypeBehaviourKey;
  std::vector<BlockType> validBlockTypes;

  std::string behaviourKey() const override;
  void startCheckingForProgress() override;
  void stopCheckingForProgress() override;
  void blockWasDestroyed(const std::any& payload);
};

}  // namespace carom
