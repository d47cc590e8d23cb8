#pragma once

#include "levels/board/PooledBlock.h"
#include "platform/core/Ref.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/blocks/BlockLayout.h"

namespace carom {

// A pooled block that is a block object of the scene: the board's view of its layout and
// controller. The board's cell fields are copied to the layout before every layout operation and
// read back after it. Calls on a block whose object has gone change nothing.
class SceneBlock : public PooledBlock {
 public:
  explicit SceneBlock(BlockController& controller);
  // The controller of a board block that is a scene block, else null.
  static BlockController* controllerOf(const PooledBlock* block);

  void appearAtColumn(std::int32_t column, bool overrideAdvancedOnce, bool isEffectPlacement) override;
  void prepareAdvance(float spacing, Vector3 zeroPosition) override;
  void prepareRetreat(float spacing, Vector3 zeroPosition) override;
  void advance(float lerpValue) override;
  void blockDidAdvance(std::int32_t direction) override;
  void advanceOntoPlayer(float advanceTime, std::function<void()> playerDeath) override;

  BlockType currentType() const override;
  BlockType secondaryBlockType() const override;
  void setSecondaryBlockType(BlockType type) override;
  void setBlockType(BlockType theType, BlockType secondaryType) override;
  BlockTreasureType treasure() const override;
  void setTreasure(BlockTreasureType treasureType) override;
  void setBlockAngle(bool random, float angle, bool secondary) override;
  void moveToNextRotation() override;
  std::int32_t currentHitPoints() const override;
  void setHitPoints(std::int32_t hitPoints) override;
  std::int32_t startingHitPoints() const override;
  float secondaryBlockAngle() const override;
  void uncaptureBalls(bool blockDestroyed, bool immediate) override;
  void setToFall() override;
  void resetBlock() override;

  bool objectActive() const override;
  void setObjectActive(bool active) override;
  void showDisplayCountLabelIfRelevant(bool doShow) override;
  Vector3 worldPosition() const override;
  void setWorldPosition(Vector3 position) override;
  // The controller carries the marks too: blocks and balls read them there.
  void setCurrentlySpawning(bool spawning) override;
  bool isBusy() const override;
  std::int32_t liveColumn() const override;
  const GameObject* sceneObject() const override;
  void setColliderLayer(int layer) override;
  void revertColliderLayer() override;
  void setVisualScale(Vector3 scale) override;
  void animateSolidBlockIdles() override;

  BlockController* controller() const { return controller_.get(); }

 private:
  BlockLayout* pushed();
  void pull();

  Ref<BlockController> controller_;
  Ref<BlockLayout> layout_;
};

}  // namespace carom
