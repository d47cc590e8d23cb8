#pragma once

#include <vector>

#include "economy/achievements/AchievementHandler.h"
#include "levels/kinds/BlockType.h"

namespace carom {

// Counts the blocks a thrown bomb destroys (the block it hits, not its splash) whose type is listed. Observes
// "BlockDestroyedByBomb" (payload: the BlockType of the block) while started. Its behaviour key is template data; an
// empty key is logged each time it is asked.
class AchievementHandlerBombDestroyBlockType : public AchievementHandler {
 public:
  // Template data.
  std::string blockTypeBehaviourKey;
  std::vector<BlockType> validBlockTypes;

  std::string behaviourKey() const override;
  void startCheckingForProgress() override;
  void stopCheckingForProgress() override;
  void blockDestroyedByBomb(const std::any& payload);
};

}  // namespace carom
