#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "levels/kinds/BlockTreasureType.h"
#include "levels/kinds/BlockType.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Vector.h"

namespace carom {

class GameObject;

// What the board needs of one pooled block: its place on the board (the layout part) and the
// set-up operations of its controller. The pool owns every block; the board and the row checkers
// hold plain pointers that stay valid for the pool's life. Main thread only.
class PooledBlock {
 public:
  virtual ~PooledBlock() = default;

  // The kind the block was created for; it decides which queue the block returns to.
  BlockType pooledType() const { return pooledType_; }
  void setPooledType(BlockType type) { pooledType_ = type; }
  bool blockIsActive() const { return blockIsActive_; }
  void setBlockIsActive(bool active) { blockIsActive_ = active; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // Playfield row 0 of the column, active and shown.
  virtual void appearAtColumn(std::int32_t column, bool overrideAdvancedOnce, bool isEffectPlacement) = 0;
  virtual void prepareAdvance(float spacing, Vector3 zeroPosition) = 0;
  virtual void prepareRetreat(float spacing, Vector3 zeroPosition) = 0;
  virtual void advance(float lerpValue) = 0;
  virtual void blockDidAdvance(std::int32_t direction) = 0;
  // The jump from the last row onto the character; playerDeath (may be empty) runs part-way.
  virtual void advanceOntoPlayer(float advanceTime, std::function<void()> playerDeath) = 0;

  virtual BlockType currentType() const = 0;
  virtual BlockType secondaryBlockType() const = 0;
  virtual void setSecondaryBlockType(BlockType type) = 0;
  virtual void setBlockType(BlockType theType, BlockType secondaryType) = 0;
  virtual BlockTreasureType treasure() const = 0;
  virtual void setTreasure(BlockTreasureType treasureType) = 0;
  virtual void setBlockAngle(bool random, float angle, bool secondary) = 0;
  virtual void moveToNextRotation() = 0;
  virtual std::int32_t currentHitPoints() const = 0;
  // Clamped by the block to 1 .. its upper limit.
  virtual void setHitPoints(std::int32_t hitPoints) = 0;
  // The hit points of the block's first setting in this placement.
  virtual std::int32_t startingHitPoints() const { return currentHitPoints(); }
  // The stored angle of the block a jelly or hermit holds.
  virtual float secondaryBlockAngle() const { return 0.0f; }
  virtual void uncaptureBalls(bool blockDestroyed, bool immediate) = 0;
  // A falling body whose collisions are ignored.
  virtual void setToFall() = 0;
  // Back to the pooled state: set-up, hit points and flags cleared.
  virtual void resetBlock() = 0;

  virtual bool objectActive() const = 0;
  virtual void setObjectActive(bool active) = 0;
  virtual void showDisplayCountLabelIfRelevant(bool doShow) = 0;
  virtual Vector3 worldPosition() const = 0;
  virtual void setWorldPosition(Vector3 position) = 0;

  // Marks a block flying into its cell.
  virtual void setCurrentlySpawning(bool spawning) { isCurrentlySpawning = spawning; }
  // Spawning or transforming: a polymorph passes such blocks over.
  virtual bool isBusy() const { return isCurrentlySpawning || isActivelyPolymorphing; }
  // The stored column, or once balls flew in this level the column the block stands in; a block
  // outside a scene keeps its stored column.
  virtual std::int32_t liveColumn() const { return columnSpawnedIn; }
  // The block's scene object; none for a block outside a scene. The physics queries find blocks by it.
  virtual const GameObject* sceneObject() const { return nullptr; }
  // A block flying into its cell leaves the block layers until it lands.
  virtual void setColliderLayer(int layer) { (void)layer; }
  virtual void revertColliderLayer() {}
  // The scale of the block's visual part.
  virtual void setVisualScale(Vector3 scale) { (void)scale; }
  virtual void animateSolidBlockIdles() {}
  // The easing of the blocks this one leaves behind; its last key is their flight time.
  virtual AnimationCurve insertNewBlockLerpCurve() const;

  std::int32_t rowInPlayfield = 0;
  std::int32_t columnSpawnedIn = 0;
  // The block's row in the level's row list.
  std::int32_t rowIndex = 0;
  // Rows moved by the last move: 1, or 2 on the double curve.
  std::int32_t advanceMultiplier = 1;
  // Set by appearAtColumn from its override flag; kept when a replacement takes the cell.
  bool hasAdvancedOnce = false;
  // Busy blocks a polymorph passes over.
  bool isCurrentlySpawning = false;
  bool isActivelyPolymorphing = false;

 private:
  BlockType pooledType_ = BlockType::none;
  bool blockIsActive_ = false;
  std::string name_;
};

}  // namespace carom
