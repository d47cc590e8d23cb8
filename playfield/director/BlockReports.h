#pragma once

#include "playfield/balls/BallType.h"

namespace carom {

class PlaytimeOverseer;
class ProceduralLevelFactory;
struct LevelSession;
class PooledBlock;

// What the director makes of the blocks' reports: the turn score, the destroyed-block counts, the
// loot, the kind's effect on the board and the level objective. A part of the director, which
// forwards the blocks' reports here.
class BlockReports {
 public:
  BlockReports(PlaytimeOverseer& director, LevelSession& session) : director_(director), session_(session) {}
  BlockReports(const BlockReports&) = delete;
  BlockReports& operator=(const BlockReports&) = delete;

  // The block is null when the damage destroyed it.
  void blockWasHit(int damage, PooledBlock* survivor);
  void blockWasDestroyed(PooledBlock& theBlock);
  void blockDidVanish(PooledBlock& theBlock);
  // A collected ball treasure: the ball counter pops and the launcher gains the ball.
  void awardNewBall(BallType ballType, float xPosition);

 private:
  // The level's board, none in a scene without one.
  ProceduralLevelFactory* board() const;

  PlaytimeOverseer& director_;
  LevelSession& session_;
};

}  // namespace carom
