/*
 * Runs the doc's visit as a chain of timed callbacks, each step scheduling the next through
 * AnimationHelper. PrepareVisits loads the level's settings and draws a countdown; tryVisit counts
 * it down and starts the chain: darken, fly in, effect, fly across, fly out. Shots land through
 * callbacks of their own, which compare visitGeneration_ to notice a level reset. flyOut runs the
 * director's completion, then cleanup puts the shared state back for the next visit.
 */
#include "playfield/docblock/DocBlockController.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/collections/ListExtensions.h"
#include "engine/config/MathExtensions.h"
#include "engine/logging/KDebug.h"
#include "engine/loot/LootDropTable.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/random/KuldraRandom.h"
#include "engine/scheduling/AnimationHelper.h"
#include "foundation/pools/ObjectFactory.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/catalogue/LevelMeta.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "playfield/aim/DragInput.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/blocks/Projectile.h"
#include "playfield/board/SceneBlock.h"
#include "playfield/character/CharacterAnimator.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/director/ShakeParams.h"
#include "playfield/director/services/GameScreens.h"
#include "playfield/director/services/PlayfieldSound.h"
#include "playfield/docblock/DocBlockWarning.h"
#include "playfield/powerups/PowerupController.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/particles/ParticleController.h"

namespace carom {

namespace {

// Gives null for a null block as well as for one that is not a SceneBlock, since dynamic_cast of a
// null pointer yields null. Callers have to check the result.
BlockController* controllerOf(const PooledBlock* block) {
  const auto* scene = dynamic_cast<const SceneBlock*>(block);
  return scene != nullptr ? scene->controller() : nullptr;
}

// Smoothstep: slow at both ends and exact at 0, 0.5 and 1. At t = 0.25 it gives 0.0625 * 2.5 =
// 0.15625. The input has to be within 0 to 1, so fly clamps it first.
float easeInOut(float t) { return t * t * (3.0f - 2.0f * t); }


void playForward(const Ref<SimpleAnimator>& animator) {
  if (SimpleAnimator* played = animator.get()) played->restartAnimation(true, nullptr);
}

void backToStart(const Ref<SimpleAnimator>& animator) {
  if (SimpleAnimator* played = animator.get()) played->stopAndMoveToFront();
}

// The objective's own kind is never transformed away.
BlockType objectiveKindKept(const LevelMeta* level) {
  if (level == nullptr) return BlockType::none;
  switch (level->objectiveMode) {
    case LevelObjectiveMode::pinatas:
      return BlockType::pinata;
    case LevelObjectiveMode::painting:
      return BlockType::painting;
    case LevelObjectiveMode::pineapples:
      return BlockType::pineapple;
    default:
      return BlockType::none;
  }
}

}  // namespace

void DocBlockController::start() {
  // The gun's rotation has to be stored before cleanup, because cleanup calls restPose, which
  // writes gunLocalRotation_ back to the gun. In the other order the gun would be turned to 0 and
  // that value stored as its rest pose.
  if (const Transform* gun = gunTransform.get()) gunLocalRotation_ = gun->localRotation();
  cleanup();
  DragInput::addStopDragEnableFunction(this, [this] { return IsVisitingLevel; });
}

// The function registered in start captures this, so it must be taken out before the controller is
// gone.
void DocBlockController::onDestroy() { DragInput::removeStopDragEnableFunction(this); }

PlaytimeOverseer* DocBlockController::director() const { return findObjectOfType<PlaytimeOverseer>(); }

ProceduralLevelFactory* DocBlockController::board() const {
  const PlaytimeOverseer* overseer = director();
  return overseer != nullptr ? overseer->levelBuilder() : nullptr;
}

void DocBlockController::PrepareVisits(const LevelMeta* level) {
  // A visit cut short by the level's end leaves nothing behind; its shots still in flight land on nothing.
  ++visitGeneration_;
  // Routines stop before cleanup, so no pending step carries the old visit on into the new level.
  // cleanup also drops the stored completion without running it: the director gets no callback for
  // a visit that was cut short.
  if (IsVisitingLevel) {
    stopAllRoutines();
    cleanup();
    NotificationServer::instance().postNotification("DocBlockDarkenTheme", false);
  }
  // From here on an empty docBlockMeta means a level without visits: tryVisit then answers false
  // and drawCountdown does nothing. Both returns below leave it that way, with no subscription
  // held.
  docBlockMeta.reset();
  levelContinued_.reset();
  if (level == nullptr) return;
  DocBlockMeta settings = DocBlockMeta::forLevel(*level);
  if (!settings.IsEnabled()) return;
  docBlockMeta = std::move(settings);
  drawCountdown();
  // A continued level starts a fresh countdown, replacing whatever was left of the old one.
  levelContinued_ = NotificationServer::instance().subscribe(
      gameObject(), "LevelDidContinue", NotificationServer::SimpleAction([this] { drawCountdown(); }));
}

void DocBlockController::drawCountdown() {
  if (docBlockMeta) turnsLeftUntilVisit = docBlockMeta->getTurnsUntilNextVisit();
}

// A countdown of N gives N calls that answer false before the one that starts a visit. With 2, the
// first call lowers it to 1, the second shows the warning and lowers it to 0, and the third
// visits. On a false answer the completion is not run, so the caller goes on by itself.
bool DocBlockController::tryVisit(bool boardHasSolidBlocks, std::function<void()> completion) {
  IsVisitingLevel = false;
  const PowerupController* powerups = findObjectOfType<PowerupController>();
  // Leaving before the countdown is touched means that turns under the freeze do not bring the
  // visit nearer.
  if (powerups != nullptr && powerups->isFreezePowerupActive()) return false;
  onVisitCompletion = std::move(completion);
  if (!docBlockMeta || !docBlockMeta->IsEnabled()) return false;
  if (turnsLeftUntilVisit <= 0) {
    IsVisitingLevel = true;
    const DocBlockEffect drawn = docBlockMeta->getNextEffect();
    // Healing and transformation need solid blocks to work on, while adding blocks does not. A
    // draw that cannot be used becomes none, and the visit still takes place: the doc flies in,
    // shows the sad gesture and leaves.
    DocBlockEffect effect = DocBlockEffect::none;
    if (drawn == DocBlockEffect::addBlocks ||
        (boardHasSolidBlocks && (drawn == DocBlockEffect::healing || drawn == DocBlockEffect::blockTransformation)))
      effect = drawn;
    setSceneForDocBlock(effect);
    // The next countdown is drawn as this visit starts, so the turn of the visit itself is not
    // counted in it.
    drawCountdown();
  } else {
    if (turnsLeftUntilVisit == 1) {
      if (DocBlockWarning* warning = visitWarning.get()) warning->showWarning();
    }
    --turnsLeftUntilVisit;
  }
  return IsVisitingLevel;
}

// Lists the kinds for which transformationEffect sets the last argument of replaceBlock. A new
// kind that should be handled the same way has to be added here, as the default answers false.
bool DocBlockController::isRandomRotatedBlock(BlockType kind) {
  switch (kind) {
    case BlockType::angle:
    case BlockType::edge:
    case BlockType::angleEdge:
    case BlockType::armouredSquareOneSide:
    case BlockType::armouredSquareTwoSides:
    case BlockType::armouredAngle:
    case BlockType::direction:
      return true;
    default:
      return false;
  }
}

void DocBlockController::setSceneForDocBlock(DocBlockEffect effect) {
  // Pausing and dragging stay off for the whole visit and are turned on again when flyOut arrives.
  // A new way of ending a visit has to restore both.
  GameScreens::current().setPauseInteractiveState(false);
  DragInput::tryEnableDragInput(false);
  auto& bus = NotificationServer::instance();
  bus.postNotification("ShakeShake", ShakeParams{1.0f, screenshakeTime});
  bus.postNotification("DocBlockDarkenTheme", true);
  PlayfieldSound::current().playSoundEvent("EVENT_Doc_Screen_Dark");
  GameScreens::current().slideBottomBarHolder(true);
  // The doc sets off halfway through the shake, 0.25 s in with the default of 0.5 s.
  AnimationHelper::playAfterDelay(this, screenshakeTime * 0.5f, [this, effect] { flyIntoLevel(effect); });
}

// Moves movementParent from one point to the other, then runs arrival. Both points are read again
// at every step, so the path follows them if they move. The curve is captured by reference and
// must outlive the animation; the callers pass member curves, never a temporary.
void DocBlockController::fly(const Ref<Transform>& from, const Ref<Transform>& to, float time,
                             const AnimationCurve& path, std::function<void()> arrival) {
  const Ref<Transform> moving = movementParent;
  AnimationHelper::lerpMe(
      this, time,
      [moving, from, to, &path](float t) {
        Transform* mover = moving.get();
        if (mover == nullptr || !from || !to) return;
        const float k = path.evaluate(easeInOut(std::clamp(t, 0.0f, 1.0f)));
        const Vector3 a = from->position();
        const Vector3 b = to->position();
        mover->setPosition({a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.z + (b.z - a.z) * k});
      },
      std::move(arrival));
}

void DocBlockController::aimGunAt(Vector3 target, float time) {
  Transform* gun = gunTransform.get();
  if (gun == nullptr) return;
  const Vector3 at = gun->position();
  // atan2 measures from the positive x axis, and the 90 degrees taken off make a rotation of 0
  // point up. A target straight to the right gives 0 - 90 = -90, one straight above gives 90 - 90
  // = 0.
  const float aimed = std::atan2(target.y - at.y, target.x - at.x) * 57.29578f - 90.0f;
  const float from = gun->localRotation();
  // The shorter way round.
  const float turn = std::remainder(aimed - from, 360.0f);
  const Ref<Transform> turning = gunTransform;
  AnimationHelper::lerpMe(this, time, [this, turning, from, turn](float t) {
    if (Transform* g = turning.get())
      g->setLocalRotation(from + turn * rotateArmCurve.evaluate(std::clamp(t, 0.0f, 1.0f)));
  });
}

void DocBlockController::restPose() {
  if (Transform* pivot = docPivotTransform.get()) pivot->setLocalRotation(0.0f);
  if (Transform* gun = gunTransform.get()) gun->setLocalRotation(gunLocalRotation_);
}

// Without a fireTransform the controller's own transform is the source. Without a particle
// controller there is no handle, which stopLooping accepts.
std::optional<std::string> DocBlockController::playAtMuzzle(const std::string& key, float rotation) {
  ParticleController* particles = ParticleController::existing();
  if (particles == nullptr) return std::nullopt;
  Transform* muzzle = fireTransform.get();
  return particles->playParticleEventAsChildOfSource(key, muzzle != nullptr ? *muzzle : *transform(), rotation);
}

// The handle is cleared even if the particle controller is gone, so a second stop does nothing.
// That lets both the normal end of an effect and cleanup call this for the same handle.
void DocBlockController::stopLooping(std::optional<std::string>& handle) {
  if (!handle) return;
  if (ParticleController* particles = ParticleController::existing()) particles->stopLoopingParticles(*handle);
  handle.reset();
}

void DocBlockController::flyIntoLevel(DocBlockEffect effect) {
  GameObject* doc = docLevelParent.get();
  // cleanup deactivates this parent after a visit. While it is still active, the call ends here
  // and no second flight starts.
  if (doc != nullptr && doc->activeSelf()) return;
  setActive(normalArmsParent, true);
  setActive(sadArmsParent, false);
  if (doc != nullptr) doc->setActive(true);
  if (Transform* mover = movementParent.get()) mover->gameObject()->setActive(true);
  const PlaytimeOverseer* overseer = director();
  if (CharacterAnimator* character = overseer ? overseer->characterAnimator() : nullptr) character->lowBricks(true);
  fly(flyInPoint, attackStartPoint, flyInTime, flyInCurve, [this, effect] {
    setActive(normalArmsParent, false);
    if (effect == DocBlockEffect::none) {
      // Nothing to do on this board: a disappointed gesture, then away.
      setActive(sadArmsParent, true);
      playForward(sadAnimator);
      // The gesture gets four times the usual pause, 2 s with the default of 0.5 s. The sad
      // animator is stopped here because neither flyOut nor cleanup touches it.
      AnimationHelper::playAfterDelay(this, 4.0f * pauseBeforeFlyingOut, [this] {
        if (SimpleAnimator* sad = sadAnimator.get()) sad->stop();
        flyOut();
      });
      return;
    }
    playForward(setUpAttackAnimator);
    AnimationHelper::playAfterDelay(this, holdBeforeGameplayEffect, [this, effect] { runEffect(effect); });
  });
}

void DocBlockController::runEffect(DocBlockEffect effect) {
  switch (effect) {
    case DocBlockEffect::healing:
      healBlocksEffect();
      break;
    case DocBlockEffect::blockTransformation:
      transformationEffect();
      break;
    case DocBlockEffect::addBlocks:
      addBlocksEffect();
      break;
    case DocBlockEffect::none:
      flyOut();
      break;
  }
}

void DocBlockController::healBlocksEffect() {
  ProceduralLevelFactory* factory = board();
  const std::vector<PooledBlock*> blocks =
      factory != nullptr ? factory->allActiveSolidBlocks() : std::vector<PooledBlock*>{};
  // The count is based on all the solid blocks, gems included, although gems are left out of the
  // table below.
  const int count = docBlockMeta->getNumberOfBlocksToHeal(static_cast<int>(blocks.size()));
  playForward(healAnimation);
  PlayfieldSound::current().playSoundEvent("EVENT_Doc_Attack_Spray");
  healGlow_ = playAtMuzzle(healGunMuzzleFlash);
  // The spray leaves the muzzle downward, onto the board.
  spray_ = playAtMuzzle(healingSpray, 180.0f);
  // The spray ends by time, while the glow lasts until flyAcrossLevel arrives. cleanup stops
  // whichever is still running if the visit is cut short.
  AnimationHelper::playAfterDelay(this, healingEffectDuration, [this] { stopLooping(spray_); });
  LootDropTable table;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i]->currentType() == BlockType::gem) continue;
    // The key is the block's index in the list, so a drawn key leads back to its block. The
    // preferred kind weighs five times as much as the others: one preferred block among five
    // others is drawn first with a chance of 500 in 1000.
    table.addEntry(std::to_string(i), blocks[i]->currentType() == docBlockMeta->preferredBlock ? 500 : 100);
  }
  if (!table.tableIsEmpty()) {
    for (int i = 0; i < count; ++i) {
      const std::string key = table.dropLootFromBag();
      const int index = MathExtensions::parseInt(std::string_view(key), -1);
      // A key that does not parse becomes -1 and is skipped here, as is an index outside the list.
      if (index < 0 || index >= static_cast<int>(blocks.size())) continue;
      BlockController* block = controllerOf(blocks[static_cast<std::size_t>(index)]);
      if (block == nullptr) continue;
      // The middle argument spreads the healing over the blocks as a fraction of the whole: with a
      // count of 4 it runs 0, 0.25, 0.5, 0.75. The loop does not run for a count of 0, so the
      // division is never by zero.
      block->healBlock(docBlockMeta->getAmountToHeal(block->currentHitPoints), static_cast<float>(i) / count,
                       healingEffectDuration);
    }
  }
  flyAcrossLevel(healingEffectDuration);
}

void DocBlockController::transformationEffect() {
  ProceduralLevelFactory* factory = board();
  PlaytimeOverseer* overseer = director();
  std::vector<PooledBlock*> candidates;
  if (factory != nullptr) {
    const BlockType kept = objectiveKindKept(overseer ? overseer->currentLevel() : nullptr);
    const std::vector<BlockType>& targets = docBlockMeta->blocksToChangeTo;
    for (PooledBlock* block : factory->allActiveSolidBlocks()) {
      const BlockType kind = block->currentType();
      // Blocks that already have one of the target kinds are left out, so no shot is spent on a
      // change without a visible result.
      if (kind == kept || std::find(targets.begin(), targets.end(), kind) != targets.end()) continue;
      candidates.push_back(block);
    }
  }
  const int count = std::min(static_cast<int>(candidates.size()), docBlockMeta->getNumberOfBlocksToTransform());
  PlayfieldSound::current().playSoundEvent("EVENT_Doc_Attack_TransformFire");
  for (int i = 0; i < count; ++i) {
    const auto pick = static_cast<std::size_t>(KuldraRandom::Range(0, static_cast<std::int32_t>(candidates.size())));
    PooledBlock* chosen = candidates[pick];
    // Taking the pick out of the list keeps two shots from aiming at one block. It also shrinks
    // the range of the next draw, and count never exceeds the starting size, so the list cannot
    // run empty within the loop.
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    // A gem uses up its turn: no shot is fired and no replacement is drawn, so fewer than count
    // shots can leave the gun.
    if (chosen->currentType() == BlockType::gem) continue;
    BlockController* aimed = controllerOf(chosen);
    const Ref<BlockController> target(aimed);
    // Block objects are reused, so the pointer alone does not show that the same block is still
    // there when the shot lands. The placement number noted now is compared then, and a mismatch
    // or a dying block cancels the change.
    const int placement = aimed != nullptr ? aimed->placementGeneration() : 0;
    AnimationHelper::playAfterDelay(this, transformationEffectOffset * i, [this, chosen, target, placement] {
      fireEffectProjectile(ShootingEffect::TransformBlock, chosen->worldPosition(),
                           [this, chosen, target, placement, visit = visitGeneration_] {
                             // This check comes before any use of docBlockMeta, which a level
                             // reset may have emptied.
                             if (visit != visitGeneration_) return;
                             BlockController* live = target.get();
                             if (live != nullptr && (live->placementGeneration() != placement || live->blockIsDying))
                               return;
                             if (!chosen->blockIsActive()) return;
                             const BlockType kind =
                                 docBlockMeta->getEffectBlockType(DocBlockEffect::blockTransformation);
                             // Nothing to change it into: the block and the objective stay as they were.
                             if (kind == BlockType::none) return;
                             PlaytimeOverseer* liveDirector = director();
                             ProceduralLevelFactory* liveBoard = board();
                             if (liveDirector == nullptr || liveBoard == nullptr) return;
                             // The angle is read while the old block is still in place, so the new
                             // one can take it over.
                             const float angle = live != nullptr ? live->blockAngle() : 0.0f;
                             liveDirector->objectives().checkBlockForChangeToObjectiveTotalCount(*chosen, -1);
                             PooledBlock* changed = liveBoard->replaceBlock(chosen, kind, chosen->treasure(), angle,
                                                                            isRandomRotatedBlock(kind));
                             if (changed == nullptr) return;
                             if (BlockController* fresh = controllerOf(changed)) fresh->polymorphBlockEffect();
                             liveDirector->objectives().checkBlockForChangeToObjectiveTotalCount(*changed, 1);
                           });
    });
  }
  // The flight outlasts the last shot's start by two offsets. With 3 shots and an offset of 0.5 s,
  // they start at 0, 0.5 and 1 s and the flight takes 2 s. A count of 0 still gives a flight of
  // 0.5 s.
  flyAcrossLevel(transformationEffectOffset * static_cast<float>(count + 1));
}

void DocBlockController::addBlocksEffect() {
  PlaytimeOverseer* overseer = director();
  std::vector<Vector2i> cells = overseer != nullptr ? overseer->allEmptySpots() : std::vector<Vector2i>{};
  const int count = docBlockMeta->getNumberOfBlocksToAdd();
  PlayfieldSound::current().playSoundEvent("EVENT_Doc_Attack_AddBlocksFire");
  // The loop ends early when the free cells run out, but the flight time below is still worked out
  // from the full count.
  for (int i = 0; i < count && !cells.empty(); ++i) {
    const Vector2i cell = ListExtensions::PopRandom(cells);
    AnimationHelper::playAfterDelay(this, addBlockEffectOffset * i, [this, cell] {
      ProceduralLevelFactory* factory = board();
      if (factory == nullptr) return;
      fireEffectProjectile(
          ShootingEffect::AddBlock, factory->worldPosition(cell.x, cell.y), [this, cell, visit = visitGeneration_] {
            if (visit != visitGeneration_) return;
            const BlockType kind = docBlockMeta->getEffectBlockType(DocBlockEffect::addBlocks);
            PlaytimeOverseer* liveDirector = director();
            ProceduralLevelFactory* liveBoard = board();
            if (kind == BlockType::none || liveDirector == nullptr || liveBoard == nullptr) return;
            liveDirector->objectives().checkForChangeToObjectiveTotalCount(kind, 1);
            // The row comes before the column here, while worldPosition above takes x first.
            // Swapping them would put the block in a different cell from the one the shot flew to.
            PooledBlock* added =
                liveBoard->instantInsertBlockAt(kind, docBlockMeta->getAddedBlockHP(), cell.y, cell.x, true);
            if (added == nullptr) return;
            // These two kinds bring a secondary block type that counts toward the objective too.
            // It is read from the inserted block, so this has to follow the insertion.
            if (kind == BlockType::jelly || kind == BlockType::hermit)
              liveDirector->objectives().checkForChangeToObjectiveTotalCount(added->secondaryBlockType(), 1);
            if (BlockController* fresh = controllerOf(added)) fresh->addNewBlockEffect();
          });
    });
  }
  flyAcrossLevel(addBlockEffectOffset * static_cast<float>(count + 1));
}

void DocBlockController::fireEffectProjectile(ShootingEffect effect, Vector3 target, std::function<void()> onHit) {
  const bool adding = effect == ShootingEffect::AddBlock;
  const char* bullet = adding ? "DocBlockAddBlockBullet" : "DocBlockPolymorphBullet";
  const float timeBase = adding ? addBlockEffectOffset : transformationEffectOffset;
  // The gun turns toward the target first.
  aimGunAt(target, timeBase * 0.25f);
  // A quarter of the shot interval goes to aiming, 0.125 s for a transformation and 0.075 s for an
  // added block by default, so the turn ends before the next shot begins. The lambda is mutable
  // because onHit is moved on to the projectile.
  AnimationHelper::playAfterDelay(this, timeBase * 0.25f, [this, bullet, target, onHit = std::move(onHit)]() mutable {
    ObjectFactory* factory = ObjectFactory::instance();
    GameObject* object = factory != nullptr ? factory->pooledObject(bullet) : nullptr;
    Projectile* projectile = object != nullptr ? object->getComponent<Projectile>() : nullptr;
    if (projectile == nullptr) {
      KDebug::LogError(std::string("[DocBlockController] No ") + bullet + " projectile; its hit lands at once",
                       gameObject());
      // Running the hit here keeps the change to the board even when no bullet can be shown.
      onHit();
      return;
    }
    object->transform()->setParent(nullptr);
    playAtMuzzle(addGunMuzzleFlash);
    const Transform* muzzle = fireTransform.get();
    projectile->fireProjectile(muzzle != nullptr ? muzzle->position() : transform()->position(), target,
                               std::move(onHit), 1.0f);
    playForward(fireAnimation);
  });
}

void DocBlockController::flyAcrossLevel(float time) {
  fly(attackStartPoint, attackEndPoint, time, flyAcrossCurve, [this] {
    stopLooping(healGlow_);
    AnimationHelper::playAfterDelay(this, pauseBeforeFlyingOut, [this] { flyOut(); });
  });
}

void DocBlockController::flyOut() {
  restPose();
  backToStart(setUpAttackAnimator);
  backToStart(healAnimation);
  fly(attackEndPoint, flyOutPoint, flyOutTime, flyOutCurve, [this] {
    // The completion runs before cleanup, which clears the stored function. Reversing the two
    // would lose the callback, and the director would not go on to the throw.
    if (std::function<void()> completion = std::move(onVisitCompletion)) completion();
    cleanup();
    DragInput::tryEnableDragInput(true);
    GameScreens::current().setPauseInteractiveState(true);
    const PlaytimeOverseer* overseer = director();
    // flyIntoLevel forced the low-bricks state on; this sets it back to what the board calls for.
    // A non-null character implies a non-null overseer, so the call below needs no check of its
    // own.
    if (CharacterAnimator* character = overseer ? overseer->characterAnimator() : nullptr)
      character->lowBricks(overseer->lowBlocks());
    NotificationServer::instance().postNotification("DocBlockDarkenTheme", false);
  });
}

// Called at the start, after each finished visit and when a reset cuts one short, so it has to
// work from any stage: absent objects are skipped and particles already stopped are ignored.
void DocBlockController::cleanup() {
  IsVisitingLevel = false;
  if (GameObject* doc = docLevelParent.get()) doc->setActive(false);
  if (Transform* mover = movementParent.get()) mover->gameObject()->setActive(false);
  backToStart(setUpAttackAnimator);
  backToStart(fireAnimation);
  // The holder only left for a visit; the first clean-up is before any.
  if (cleanedUpOnce_) GameScreens::current().slideBottomBarHolder(false);
  cleanedUpOnce_ = true;
  stopLooping(healGlow_);
  stopLooping(spray_);
  onVisitCompletion = nullptr;
  restPose();
}

}  // namespace carom
