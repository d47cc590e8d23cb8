/*
 * Moves a block between rows and onto the character. prepareAdvance() or prepareRetreat() fixes
 * the start and end of a move, advance() then places the block for a given progress, and the two
 * finish calls change the row and tell the controller. A block in the last row is taken out of
 * advance() by advancingOnPlayer and follows advanceOntoPlayer() instead, using the positions that
 * prepareAdvance() stored. The row number therefore has to stay unchanged until the move is
 * finished.
 */
#include "playfield/blocks/BlockLayout.h"

#include "engine/notifications/NotificationServer.h"
#include "engine/random/KuldraRandom.h"
#include "levels/kinds/BlockKinds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/blocks/BlockWorld.h"
#include "playfield/director/ShakeParams.h"

namespace carom {

void BlockLayout::awake() { controller_ = Ref<BlockController>(gameObject()->getComponent<BlockController>()); }

BlockController* BlockLayout::controller() {
  if (!controller_) controller_ = Ref<BlockController>(gameObject()->getComponent<BlockController>());
  return controller_.get();
}

void BlockLayout::appearAtColumn(int column, bool keepAdvancedOnce, bool isEffectPlacement) {
  rowInPlayfield = 0;
  columnSpawnedIn = column;
  blockIsActive = true;
  // Unless both flags are set, the block counts as new and its next move first snaps it to its
  // column.
  hasAdvancedOnce = isEffectPlacement && keepAdvancedOnce;
  gameObject()->setActive(true);
  if (BlockController* block = controller()) block->pauseMovementAbilities(false);
}

void BlockLayout::snapToColumn(float spacing, Vector3 zero) {
  const Vector3 at = transform()->position();
  transform()->setPosition({zero.x + static_cast<float>(columnSpawnedIn) * spacing, at.y, at.z});
}

void BlockLayout::resetAdvanceOnPlayerParameters() {
  jumpOnPlayerEffects = false;
  setSVGSortingOrder("Default");
  startPositionX = endPositionX = 0.0f;
  targetPos = {};
  // advance() takes x and z from this copy, so it has to be made after any snap to the column and
  // before the first advance().
  thePosition = transform()->position();
  advancingOnPlayer = false;
}

void BlockLayout::prepareAdvance(float spacing, Vector3 zero) {
  // Worked out before hasAdvancedOnce is set below, so a block's first move is always a single
  // row.
  advanceMultiplier = isAbleToAdvanceFaster() ? 2 : 1;
  if (!hasAdvancedOnce) {
    gameObject()->setActive(true);
    snapToColumn(spacing, zero);
    hasAdvancedOnce = true;
  }
  // With a spacing of 1 and zero.y at 10.2, a block in row 2 starts at 8.2 and ends at 7.2, or at
  // 6.2 when it moves two rows.
  startPositionY = zero.y - static_cast<float>(rowInPlayfield) * spacing;
  endPositionY = startPositionY - static_cast<float>(advanceMultiplier) * spacing;
  resetAdvanceOnPlayerParameters();
  advanceRowCurveToUse_ = nullptr;
  // Puts the block exactly at its start. This has to come before advancingOnPlayer is set, because
  // advance() does nothing after that.
  advance(0.0f);
  advanceRowCurveToUse_ = advanceMultiplier == 2 ? &doubleAdvanceRowCurve : &advanceRowCurve;
  if (inLastRow()) {
    jumpOnPlayerEffects = true;
    advancingOnPlayer = true;
    startPositionX = transform()->position().x;
    // The landing point lies 1.35 to 1.65 units to the right of the character, so blocks that jump
    // together do not all land on one spot.
    endPositionX =
        BlockWorld::current().characterX() + kLandingOffsetX + KuldraRandom::Range(-kLandingJitterX, kLandingJitterX);
    // The jump ends one unit lower than a plain row step would.
    endPositionY -= 1.0f;
    setSVGSortingOrder("Particles Front");
    if (BlockController* block = controller()) block->pauseMovementAbilities(true);
  }
  if (BlockController* block = controller()) block->blockWillAdvance(1);
}

void BlockLayout::prepareRetreat(float spacing, Vector3 zero) {
  advanceMultiplier = 1;
  if (!hasAdvancedOnce) {
    gameObject()->setActive(true);
    snapToColumn(spacing, zero);
    hasAdvancedOnce = true;
  }
  startPositionY = zero.y - static_cast<float>(rowInPlayfield) * spacing;
  endPositionY = startPositionY + spacing;
  resetAdvanceOnPlayerParameters();
  advanceRowCurveToUse_ = &advanceRowCurve;
  advance(0.0f);
  if (inLastRow()) {
    advancingOnPlayer = false;
    // A block in the last row may have left its column, so x is set back and thePosition is read
    // again; otherwise advance() would keep writing the old x.
    snapToColumn(spacing, zero);
    thePosition = transform()->position();
  }
  if (BlockController* block = controller()) {
    block->pauseMovementAbilities(false);
    block->blockWillAdvance(-1);
  }
}

void BlockLayout::advance(float progress) {
  // The jump tween owns the position while this flag is set.
  if (advancingOnPlayer) return;
  const AnimationCurve& curve = advanceRowCurveToUse_ ? *advanceRowCurveToUse_ : advanceRowCurve;
  const float y = startPositionY + (endPositionY - startPositionY) * curve.evaluate(progress);
  transform()->setPosition({thePosition.x, y, thePosition.z});
}

// Needs a prepareAdvance() in the last row beforehand, which sets the x range and arms the impact
// effects.
void BlockLayout::advanceOntoPlayer(float duration, std::function<void()> trigger) {
  Ref<BlockLayout> self(this);
  jump_ = AnimationHelper::lerpMe(
      this, duration,
      [self, trigger = std::move(trigger)](float p) {
        if (BlockLayout* layout = self.get()) layout->jumpStep(p, trigger);
      },
      [self] {
        if (BlockLayout* layout = self.get()) layout->setSVGSortingOrder("Default");
      });
}

void BlockLayout::jumpStep(float p, const std::function<void()>& trigger) {
  const float x = startPositionX + (endPositionX - startPositionX) * advanceOntoPlayerXCurve.evaluate(p);
  const float y = startPositionY + (endPositionY - startPositionY) * advanceOntoPlayerYCurve.evaluate(p);
  transform()->setPosition({x, y, targetPos.z});
  // The impact comes at the first step past 0.85 of the jump. The flag is cleared before the
  // trigger runs, so it happens once per jump.
  if (p > lowBlockAnimationTriggerTime && jumpOnPlayerEffects) {
    jumpOnPlayerEffects = false;
    if (trigger) trigger();
    NotificationServer::instance().postNotification("ShakeShake", ShakeParams{2.5f, 1.0f});
    BlockWorld::current().playSoundEvent("EVENT_Block_fly_death");
  }
}

void BlockLayout::finishAdvancePart2(int direction) {
  if (BlockController* block = controller()) block->blockDidAdvance(direction);
}

// With 9 rows, numbered 0 to 8, this becomes true at row 9.
bool BlockLayout::inLastRow() const { return rowInPlayfield > BlockWorld::current().rowsInPlayfield() - 1; }

// Until a ball has been launched the spawn column counts; after that the column comes from the
// actual position, which a mover may have changed.
int BlockLayout::liveColumn() const {
  const BlockWorld& world = BlockWorld::current();
  if (world.ballsLaunchedThisLevel() == 0) return columnSpawnedIn;
  return world.columnFromWorldPosition(transform()->position());
}

bool BlockLayout::isAbleToAdvanceFaster() const {
  const BlockWorld& world = BlockWorld::current();
  // Just an anchor with a free cell below can move two rows. With 9 rows, one in row 8 takes a
  // single step, so it reaches row 9 and does not skip past it.
  return hasAdvancedOnce && rowInPlayfield + 1 != world.rowsInPlayfield() && world.ballsLaunchedThisLevel() > 0 &&
         blockType == BlockType::anchor && !isThereABlockBelow();
}

bool BlockLayout::isThereABlockBelow() const {
  return BlockWorld::current().doesPositionContainBlock(columnSpawnedIn, rowInPlayfield + 1, 1.0f);
}

bool BlockLayout::blockIsSolid() const { return BlockKinds::blockTypeIsSolid(blockType); }

void BlockLayout::setSVGSortingOrder(const char* sortingLayerName) {
  for (SpriteRenderer* renderer : gameObject()->getComponentsInChildren<SpriteRenderer>(true))
    renderer->setSortingLayerName(sortingLayerName);
}

void BlockLayout::forceDestroyBlock() {
  if (BlockController* block = controller()) BlockWorld::current().returnToPool(*block, true);
}

}  // namespace carom
