#pragma once

#include <functional>
#include <vector>

#include "foundation/grid/Vector2i.h"

namespace carom {

class PlaytimeOverseer;
struct LevelSession;
class PooledBlock;

// What a destroyed block does to the board by its kind: a scatter block bursts into pieces, a
// piñata spills random blocks, a polymorph shoots its hidden kind into other blocks, a missile
// block fires at every block of its target kind, a jelly or hermit lets its block go; and ooze
// grows into free cells. A part of the director, which forwards the blocks' reports here.
class DestroyedBlockDispatch {
 public:
  static constexpr float kEffectBulletSpeed = 0.5f;
  static constexpr float kPolymorphShare = 0.25f;

  DestroyedBlockDispatch(PlaytimeOverseer& director, LevelSession& session) : director_(director), session_(session) {}
  DestroyedBlockDispatch(const DestroyedBlockDispatch&) = delete;
  DestroyedBlockDispatch& operator=(const DestroyedBlockDispatch&) = delete;

  // The kind's effect; false when the block already left the board (a hermit replaced in place).
  bool dispatch(PooledBlock& theBlock);
  void growOozeFrom(PooledBlock& ooze);
  std::vector<Vector2i> findEmptySpotsAroundPosition(int x, int y) const;
  std::vector<Vector2i> allEmptySpots() const;
  // How many blocks a polymorph changes among that many active blocks.
  static int polymorphCount(int activeBlocks);

 private:
  void scatterBurst(const PooledBlock& scatter);
  void pinataSpill(const PooledBlock& pinata);
  void polymorph(PooledBlock& polymorphBlock);
  void missileVolley(PooledBlock& missileBlock);
  // False when the holder itself was replaced by its block.
  bool releaseHeldBlock(PooledBlock& holder);
  // Fires a pooled projectile of that template; without one the hit lands at once.
  void fireEffectBullet(const char* templateName, const PooledBlock& from, const PooledBlock& to,
                        std::function<void()> hitAction);
  void endTurnOutsideAThrowWhenScreenClear();

  PlaytimeOverseer& director_;
  LevelSession& session_;
};

}  // namespace carom
