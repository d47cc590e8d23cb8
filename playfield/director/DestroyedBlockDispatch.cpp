/*
 * Carries out what a block's kind does to the board when it is destroyed. dispatch chooses the
 * effect by the block's current type and tells the caller whether the block still has to go back
 * to the pool. Scatter, pinata and ooze growth fill free cells beside the block, while polymorph
 * and missile blocks send bullets through fireEffectBullet. A bullet's hit action may run much
 * later, so it checks again that its target is still the block it was aimed at. Several effects
 * also adjust the objective's counts as blocks are added, changed or lost.
 */
#include "playfield/director/DestroyedBlockDispatch.h"

#include <algorithm>
#include <cmath>

#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/random/KuldraRandom.h"
#include "foundation/pools/ObjectFactory.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/kinds/BlockKinds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "playfield/aim/DragInput.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/blocks/BlockAnimator.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/blocks/Projectile.h"
#include "playfield/board/SceneBlock.h"
#include "playfield/director/LevelSession.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/director/services/PlayfieldSound.h"

namespace carom {
namespace {

bool isArmoured(BlockType kind) {
  return kind == BlockType::armouredSquareOneSide || kind == BlockType::armouredSquareTwoSides;
}

// Turns a block created next to its origin to face away from it.
float pieceAngle(Vector2i from, Vector2i to) {
  // The two cells differ along one axis only, and y counts downwards. From (2, 5), a piece at (1,
  // 5) gets 90, one at (3, 5) gets -90, one above at (2, 4) keeps 0 and one below at (2, 6) gets
  // 180.
  if (to.x < from.x) return 90.0f;
  if (to.x > from.x) return -90.0f;
  if (to.y < from.y) return 0.0f;
  return 180.0f;
}

}  // namespace

// Rounds the share down but never below one, so a polymorph block asks for a target even on a
// nearly empty board.
int DestroyedBlockDispatch::polymorphCount(int activeBlocks) {
  return std::max(static_cast<int>(std::floor(static_cast<float>(activeBlocks) * kPolymorphShare)), 1);
}

bool DestroyedBlockDispatch::dispatch(PooledBlock& theBlock) {
  switch (theBlock.currentType()) {
    case BlockType::scatter:
      scatterBurst(theBlock);
      break;
    case BlockType::pinata:
      pinataSpill(theBlock);
      break;
    case BlockType::polymorph:
      polymorph(theBlock);
      break;
    case BlockType::knock:
      missileVolley(theBlock);
      break;
    case BlockType::jelly:
    case BlockType::hermit:
      // Only a held block can take its holder's place, so this is the one case that can answer
      // false.
      return releaseHeldBlock(theBlock);
    default:
      break;
  }
  return true;
}

// Tries the cells above, right, left and below, in that order, and keeps those inside the field
// that hold no block. With 9 columns, half is 4 and x runs from -4 to 4; with 12 rows the lowest
// row is 11. Without a board the list is empty, which callers treat as no room.
std::vector<Vector2i> DestroyedBlockDispatch::findEmptySpotsAroundPosition(int x, int y) const {
  std::vector<Vector2i> spots;
  ProceduralLevelFactory* board = director_.levelBuilder();
  if (board == nullptr) return spots;
  const int half = director_.columnCount / 2;
  const int lowest = director_.rowsInPlayfield - 1;
  const auto consider = [&](bool allowed, Vector2i cell) {
    if (allowed && !board->doesPositionContainBlock(cell.x, cell.y, 1.0f)) spots.push_back(cell);
  };
  consider(y - 1 >= 1 && y - 1 <= lowest, {x, y - 1});
  consider(x + 1 <= half && y <= lowest, {x + 1, y});
  consider(x - 1 >= -half && y <= lowest, {x - 1, y});
  consider(y + 1 <= lowest, {x, y + 1});
  return spots;
}

// Covers rows 1 to the lowest, column by column from the left, so the order of the result is fixed
// for a given board.
std::vector<Vector2i> DestroyedBlockDispatch::allEmptySpots() const {
  std::vector<Vector2i> spots;
  ProceduralLevelFactory* board = director_.levelBuilder();
  if (board == nullptr) return spots;
  const int half = director_.columnCount / 2;
  for (int x = -half; x <= half; ++x) {
    for (int y = 1; y <= director_.rowsInPlayfield - 1; ++y) {
      if (!board->doesPositionContainBlock(x, y, 1.0f)) spots.push_back({x, y});
    }
  }
  return spots;
}

void DestroyedBlockDispatch::growOozeFrom(PooledBlock& ooze) {
  ProceduralLevelFactory* board = director_.levelBuilder();
  // An ooze above row 2 does not spread.
  if (board == nullptr || ooze.rowInPlayfield < 2) return;
  const Vector2i from{ooze.liveColumn(), ooze.rowInPlayfield};
  const std::vector<Vector2i> spots = findEmptySpotsAroundPosition(from.x, from.y);
  if (spots.empty()) return;
  // The result is used as an index, so Range has to leave out its upper bound, and the list must
  // not be empty here.
  const Vector2i to = spots[static_cast<std::size_t>(KuldraRandom::Range(0, static_cast<int>(spots.size())))];
  PooledBlock* grown = board->insertBlockAt(BlockType::ooze, BlockTreasureType::none, ooze.currentHitPoints() / 2,
                                            from.y, from.x, to.y, to.x, &ooze);
  PlayfieldSound::current().playSoundEvent("EVENT_Block_Spread_ooze");
  // The objective total is raised only when a block was really inserted and a level is set.
  if (grown != nullptr && session_.theLevel) director_.objectives().checkForChangeToObjectiveTotalCount(BlockType::ooze, 1);
}

void DestroyedBlockDispatch::scatterBurst(const PooledBlock& scatter) {
  ProceduralLevelFactory* board = director_.levelBuilder();
  if (board == nullptr) return;
  const Vector2i from{scatter.liveColumn(), scatter.rowInPlayfield};
  // Each piece gets a fifth of the starting hit points, rounded down but at least 1: 23 gives 4,
  // and 3 gives 1.
  const int hitPoints = std::max(scatter.startingHitPoints() / 5, 1);
  int created = 0;
  for (const Vector2i to : findEmptySpotsAroundPosition(from.x, from.y)) {
    PooledBlock* piece =
        board->insertBlockAt(BlockType::scatterPiece, BlockTreasureType::none, hitPoints, from.y, from.x, to.y, to.x,
                             &scatter);
    // A failed insert is not counted, so the total reported below matches the pieces on the board.
    if (piece == nullptr) continue;
    piece->setBlockAngle(false, pieceAngle(from, to), false);
    ++created;
  }
  if (created > 0) director_.objectives().checkForChangeToObjectiveTotalCount(BlockType::scatterPiece, created);
}

void DestroyedBlockDispatch::pinataSpill(const PooledBlock& pinata) {
  // Counted before the early returns, so a pinata with no free cell beside it still counts towards
  // the objective.
  director_.objectives().increaseObjectiveCurrentCount(LevelObjectiveMode::pinatas, 1);
  ProceduralLevelFactory* board = director_.levelBuilder();
  if (board == nullptr) return;
  const Vector2i from{pinata.liveColumn(), pinata.rowInPlayfield};
  const std::vector<Vector2i> spots = findEmptySpotsAroundPosition(from.x, from.y);
  if (spots.empty()) return;
  std::vector<BlockMeta> records = board->getUniqueBlocksInLevel();
  // Takes out the kinds a pinata must not spill: further pinatas, pineapples and paintings, and
  // kinds that can hold another block, since the insert below is given no held kind.
  std::erase_if(records, [](const BlockMeta& record) {
    const BlockType kind = record.blockType;
    return kind == BlockType::pinata || kind == BlockType::pineapple || kind == BlockType::painting ||
           BlockKinds::blockTypeCanHaveSecondaryBlock(kind);
  });
  BlockMeta square;
  square.blockType = BlockType::square;
  // A plain square stands in when the filter leaves nothing, which also keeps the random index
  // below valid.
  if (records.empty()) records.push_back(square);
  const int hitPoints = std::max(pinata.startingHitPoints() / 2, 1);
  bool allArmoured = true;
  for (std::size_t i = 0; i < spots.size(); ++i) {
    BlockMeta record = records[static_cast<std::size_t>(KuldraRandom::Range(0, static_cast<int>(records.size())))];
    allArmoured = allArmoured && isArmoured(record.blockType);
    // If the first three picks and the fourth are all armoured, the fourth becomes a plain square,
    // so four spilled blocks are never all armoured. A single other pick clears allArmoured for
    // the rest of the loop.
    if (allArmoured && i == 3) record = square;
    const BlockType kind = record.blockTypeForDisplay();
    PooledBlock* spilled = board->instantInsertBlockAt(kind, hitPoints, spots[i].y, spots[i].x, false);
    if (spilled == nullptr) continue;
    spilled->setBlockAngle(record.randomAngle, record.angle, false);
    if (BlockController* controller = SceneBlock::controllerOf(spilled); controller && controller->myBlockAnimator)
      controller->myBlockAnimator->animateSpawnFromPinata();
    director_.objectives().checkForChangeToObjectiveTotalCount(kind, 1);
  }
}

// Sends a pooled projectile from one block to the other and runs hitAction when it lands. With no
// factory, object or projectile the action runs inside this call instead, so the effect is not
// lost; callers must have finished preparing the target before they call.
void DestroyedBlockDispatch::fireEffectBullet(const char* templateName, const PooledBlock& from, const PooledBlock& to,
                                              std::function<void()> hitAction) {
  ObjectFactory* factory = ObjectFactory::instance();
  GameObject* object = factory != nullptr ? factory->pooledObject(templateName) : nullptr;
  Projectile* projectile = object != nullptr ? object->getComponent<Projectile>() : nullptr;
  if (projectile == nullptr) {
    KDebug::LogError(std::string("[PlaytimeOverseer] No ") + templateName + " projectile; its hit lands at once",
                     director_.gameObject());
    hitAction();
    return;
  }
  object->transform()->setParent(nullptr);
  projectile->fireProjectile(from.worldPosition(), to.worldPosition(), std::move(hitAction), kEffectBulletSpeed);
  // Only a bullet really in flight is registered with the turns; a hit that landed at once has
  // already returned above.
  director_.turns().registerEffectBullet(*projectile);
}

// Changes a share of the active blocks into the kind this block holds. Each chosen block is marked
// at once, but it is replaced only when its bullet lands.
void DestroyedBlockDispatch::polymorph(PooledBlock& polymorphBlock) {
  ProceduralLevelFactory* board = director_.levelBuilder();
  if (board == nullptr) return;
  const BlockType target = polymorphBlock.secondaryBlockType();
  const BlockType objectiveKind = director_.objectiveBlockTypeForCurrentLevel();
  // Blocks already of the target kind would gain nothing, and those of the objective's kind are
  // left as they are, as are sink holes, their exits and direction blocks.
  const std::vector<BlockType> leaveAlone{target, objectiveKind, BlockType::sinkHole, BlockType::sinkHoleExit,
                                          BlockType::direction};
  const int count = polymorphCount(static_cast<int>(board->activeBlockCount()));
  // Copied now, like the target kind, because the polymorph block goes back to the pool after
  // dispatch while its bullets may still be flying; the hit action must not read from it.
  const BlockTreasureType treasure = polymorphBlock.treasure();
  for (PooledBlock* chosen : board->getBlocksToPolymorph(count, leaveAlone, &polymorphBlock)) {
    const BlockType held = chosen->secondaryBlockType();
    const BlockType kind = chosen->currentType();
    // A jelly or hermit holding the objective's kind is spared too. No other block is chosen
    // instead, so fewer than count may change.
    if ((kind == BlockType::jelly || kind == BlockType::hermit) && held == objectiveKind) continue;
    BlockController* controller = SceneBlock::controllerOf(chosen);
    // The controller's mark is cleared with the block's reset; a block without one carries it itself.
    if (controller != nullptr) {
      controller->isActivelyPolymorphing = true;
      controller->ignoreCollisions(true);
    } else {
      chosen->isActivelyPolymorphing = true;
    }
    PlayfieldSound::current().playSoundEvent("EVENT_Block_Changeling_plasma");
    const Ref<BlockController> aimed(controller);
    // A controller can outlive the block's stay on the board, so the reference alone does not
    // prove that the target is the same. If the number was 4 when the shot was fired and is 5 when
    // it lands, the hit does nothing.
    const int placement = controller != nullptr ? controller->placementGeneration() : 0;
    fireEffectBullet("PolymorphBlockBullet", polymorphBlock, *chosen,
                     [this, chosen, aimed, placement, target, treasure] {
                       BlockController* live = aimed.get();
                       if (live != nullptr && (live->placementGeneration() != placement || live->blockIsDying)) return;
                       // For a block without a controller this is the only check that it is still
                       // there to be changed.
                       if (!chosen->blockIsActive() || chosen->currentHitPoints() <= 0) return;
                       ProceduralLevelFactory* liveBoard = director_.levelBuilder();
                       if (liveBoard == nullptr) return;
                       if (live != nullptr) {
                         live->ignoreCollisions(false);
                         live->isActivelyPolymorphing = false;
                       }
                       chosen->isActivelyPolymorphing = false;
                       // The old kind must be taken off the total before replaceBlock, while
                       // chosen still shows it; the new kind is added afterwards, from the block
                       // that replaced it.
                       director_.objectives().checkBlockForChangeToObjectiveTotalCount(*chosen, -1);
                       PooledBlock* changed = liveBoard->replaceBlock(chosen, target, treasure, 0.0f, true);
                       if (changed != nullptr) {
                         director_.objectives().checkBlockForChangeToObjectiveTotalCount(*changed, 1);
                         if (BlockController* fresh = SceneBlock::controllerOf(changed)) fresh->polymorphBlockEffect();
                       }
                       session_.lastBlockEffectTime = Time::time();
                     });
  }
  // Does not wait for bullets still in flight.
  endTurnOutsideAThrowWhenScreenClear();
}

// Sends one missile at each active block of the kind this block holds. An empty list plays the
// failure sound and fires nothing.
void DestroyedBlockDispatch::missileVolley(PooledBlock& missileBlock) {
  ProceduralLevelFactory* board = director_.levelBuilder();
  if (board == nullptr) return;
  const std::vector<PooledBlock*> targets = board->getActiveBlocksOfType(missileBlock.secondaryBlockType());
  PlayfieldSound::current().playSoundEvent(targets.empty() ? "EVENT_Missile_Launch_Fail"
                                                           : "EVENT_Missile_Launch_Success");
  for (std::size_t i = 0; i < targets.size(); ++i) {
    PooledBlock* target = targets[i];
    const BlockType kind = target->currentType();
    // The list is all of one kind, so a volley aimed at polymorph or knock blocks skips every
    // target.
    if (target == &missileBlock || kind == BlockType::polymorph || kind == BlockType::knock) continue;
    BlockController* controller = SceneBlock::controllerOf(target);
    const Ref<BlockController> aimed(controller);
    const int placement = controller != nullptr ? controller->placementGeneration() : 0;
    // Only the first three targets sound when hit: a volley of ten makes at most three damage
    // sounds.
    const bool loud = i < 3;
    fireEffectBullet("KnockBlockBullet", missileBlock, *target, [this, aimed, placement, loud] {
      BlockController* live = aimed.get();
      // Unlike the polymorph hit, this one needs a live controller, since the damage goes through
      // it; a target without one is left unharmed.
      if (live == nullptr || live->placementGeneration() != placement || live->blockIsDying ||
          live->currentHitPoints <= 0)
        return;
      if (loud) PlayfieldSound::current().playSoundEvent("EVENT_Missile_Damage_Block");
      live->knockBlockDamage();
      session_.lastBlockEffectTime = Time::time();
    });
  }
}

// Frees the block held by a jelly or hermit, and returns false only when the held block replaced
// the holder itself. A holder with nothing inside just goes back to the pool.
bool DestroyedBlockDispatch::releaseHeldBlock(PooledBlock& holder) {
  const BlockType held = holder.secondaryBlockType();
  ProceduralLevelFactory* board = director_.levelBuilder();
  if (held == BlockType::none || board == nullptr) return true;
  const bool jelly = holder.currentType() == BlockType::jelly;
  // A jelly releases its block in the column it was spawned in, a hermit in the column where it is
  // now.
  const Vector2i cell{jelly ? holder.columnSpawnedIn : holder.liveColumn(), holder.rowInPlayfield};
  if (board->doesPositionContainBlock(cell.x, cell.y, 0.5f)) {
    // With the cell taken, the held block never appears, so it comes off the objective's total,
    // which would otherwise count a block nobody can destroy.
    director_.objectives().checkForChangeToObjectiveTotalCount(held, -1);
    return true;
  }
  const float angle = holder.secondaryBlockAngle();
  // A jelly always gets a new block inserted and goes back to the pool itself; a hermit does the
  // same unless dropHermitBlocksInPlace is set.
  if (jelly || !director_.dropHermitBlocksInPlace) {
    if (PooledBlock* released = board->instantInsertBlockAt(held, holder.startingHitPoints(), cell.y, cell.x, false))
      released->setBlockAngle(false, angle, false);
    return true;
  }
  // A solid block takes over the holder's starting hit points, say 40, and any other kind gets 1.
  const int hitPoints = BlockKinds::blockTypeIsSolid(held) ? holder.startingHitPoints() : 1;
  if (PooledBlock* released = board->replaceBlock(&holder, held, BlockTreasureType::none, angle, false)) {
    released->setHitPoints(hitPoints);
    return false;
  }
  return true;
}

void DestroyedBlockDispatch::endTurnOutsideAThrowWhenScreenClear() {
  const BallLauncher* launcher = director_.characterBallLauncher();
  // While the launcher waits for balls, a throw is still running and the turn is not ended from
  // here. A missing launcher counts as not waiting.
  if ((launcher && launcher->waitingForBalls()) || !director_.allSolidBlocksOnScreenDestroyed()) return;
  director_.turns().endTurnOutsideAThrow();
}

}  // namespace carom
