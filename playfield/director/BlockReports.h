#pragma once

#include "levels/catalogue/LevelObjectiveMode.h"
#include "playfield/balls/BallType.h"

namespace carom {

class PlaytimeOverseer;
class PooledBlock;

// What the director makes of the blocks' reports: the turn score, the destroyed-block counts, the
// treasures collected where their block broke and the level objective. A part of the director, which
// forwards the blocks' reports here.
class BlockReports {
 public:
  explicit BlockReports(PlaytimeOverseer& director) : director_(director) {}
  BlockReports(const BlockReports&) = delete;
  BlockReports& operator=(const BlockReports&) = delete;

  // The block is null when the damage destroyed it.
  void blockWasHit(int damage, PooledBlock* survivor);
  void blockWasDestroyed(PooledBlock& theBlock);
  void blockDidVanish(PooledBlock& theBlock);
  // A collected ball treasure: the ball counter pops and the launcher gains the ball.
  void awardNewBall(BallType ballType, float xPosition);
  void increaseObjectiveCurrentCount(LevelObjectiveMode objectiveMode, int amount);
  float getLevelObjectivePercent() const;

 private:
  void collectTreasureAtOnce(const PooledBlock& theBlock);

  PlaytimeOverseer& director_;
};

}  // namespace carom
