#pragma once

#include "levels/catalogue/LevelObjectiveMode.h"
#include "levels/kinds/BlockType.h"

namespace carom {

class PlaytimeOverseer;
struct LevelSession;
class PooledBlock;

// The level objective's two counts: the progress the player made and the total it takes, which
// follows the blocks that appear on the board or are lost from it. A part of the director.
class LevelObjectiveCounts {
 public:
  LevelObjectiveCounts(PlaytimeOverseer& director, LevelSession& session) : director_(director), session_(session) {}
  LevelObjectiveCounts(const LevelObjectiveCounts&) = delete;
  LevelObjectiveCounts& operator=(const LevelObjectiveCounts&) = delete;

  // Counts only for the level's own objective; a gems level collected outside a throw is won at once.
  void increaseObjectiveCurrentCount(LevelObjectiveMode objectiveMode, int amount);
  // The total moves by the change when the kind counts for the level's objective.
  void checkForChangeToObjectiveTotalCount(BlockType blockType, int objectiveChangeIfMatched);
  // The same for the block's kind and, for a jelly or hermit, the kind it holds.
  void checkBlockForChangeToObjectiveTotalCount(const PooledBlock& block, int objectiveChangeIfMatched);
  float getLevelObjectivePercent() const;

 private:
  PlaytimeOverseer& director_;
  LevelSession& session_;
};

}  // namespace carom
