#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/slots/ServiceSlot.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "levels/board/BoardLayers.h"
#include "levels/kinds/BlockTreasureType.h"
#include "levels/kinds/BlockType.h"
#include "platform/core/Vector.h"
#include "platform/render/Sprite.h"

namespace carom {

class BlockBall;
class BlockController;
class Component;
class Transform;

// What a block reaches outside itself: the turn's director, the board, the launcher, sounds and
// particles. The playfield installs its own; until then the neutral one answers (damage multiplier
// 1, seven rows and columns, no board, silent effects).
class BlockWorld : public ServiceSlot<BlockWorld> {
 public:
  virtual ~BlockWorld() = default;

  // Director.
  virtual int damageMultiplierThisTurn() const { return 1; }
  // Told of every damage; block is null when the damage left it at 0 or less.
  virtual void blockWasHit(int /*amount*/, BlockController* /*block*/) {}
  virtual void blockWasDestroyed(BlockController& /*block*/) {}
  virtual void blockDidVanish(BlockController& /*block*/) {}
  virtual void incrementBallBounceCount(int /*count*/) {}
  virtual int rowsInPlayfield() const { return 7; }
  virtual int columnCount() const { return 7; }
  virtual int ballsLaunchedThisLevel() const { return 0; }
  // The x of the character's body, where blocks of the last row land.
  virtual float characterX() const { return 0.0f; }
  virtual void growOozeFrom(BlockController& /*block*/) {}
  // Sliders stand still while the rows move, while the doc block visits and while the mallet strikes.
  virtual bool slidersHoldStill() const { return false; }
  virtual void registerSinkhole(BlockController& /*block*/) {}
  // The symbol blocks that carry one show this turn; none by default.
  virtual Sprite getBlockSymbol() const { return {}; }
  // Explosions: bomb blocks hit this turn and exploding treasures this level.
  virtual void countChainExplosion() {}
  virtual void countBombBlockDestroyed() {}
  // Hosts delayed explosion damage, which must outlive the block that set it off; none: the block.
  virtual Component* effectHost() { return nullptr; }

  // Treasures: a destroyed block's treasure drops at the block.
  virtual void dropTreasure(BlockTreasureType /*treasure*/, Transform& /*at*/) {}

  // Launcher and bomb thrower.
  virtual void ballWasCaptured(BlockBall& /*ball*/) {}
  virtual void explodeBombBall(BlockBall& /*ball*/, BlockController& /*block*/) {}

  // Board.
  virtual BlockController* blockAtPositionUsingStoredValues(int /*column*/, int /*rowInPlayfield*/) { return nullptr; }
  // Puts a block of the new kind in the old block's cell and returns the old one to its pool.
  virtual void replaceBlock(BlockController& /*old*/, BlockType /*newType*/, BlockTreasureType /*treasure*/,
                            float /*angle*/, bool /*randomAngle*/) {}
  // Takes a block back into its pool; destroyedByPlayer counts it among the destroyed blocks.
  virtual void returnToPool(BlockController& /*block*/, bool /*destroyedByPlayer*/) {}
  // The layers a sliding block bounces off.
  virtual std::uint32_t sliderCollisionMask() const { return BoardLayers::kBlockMask; }
  // Whether a block collider overlaps the cell; the neutral world asks the physics world.
  virtual bool doesPositionContainBlock(int column, int rowInPlayfield, float scale) const;
  // The blocks above, right, left and below the cell; none without a board.
  virtual std::vector<BlockController*> blocksAroundPosition(int /*column*/, int /*rowInPlayfield*/) { return {}; }
  // A world position's nearest board column.
  virtual int columnFromWorldPosition(Vector3 position) const;

  // Localised text by key, through the game's text lookup.
  virtual std::string stringForKey(std::string_view key) const { return LocalizedTextLookup::stringForKey(key); }

  // Sounds and particles, by key.
  virtual void playSoundEvent(std::string_view /*key*/) {}
  virtual void playLoopingSoundEvent(std::string_view /*key*/, std::string_view /*loopId*/) {}
  virtual void stopLoopingSoundEvent(std::string_view /*loopId*/) {}
  virtual void playParticleEvent(std::string_view /*key*/, const Transform& /*at*/) {}
};

}  // namespace carom
