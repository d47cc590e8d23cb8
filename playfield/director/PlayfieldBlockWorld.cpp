/*
 * Connects the blocks to the running playfield by forwarding what they report or ask to the level
 * director, its board, the sound service and the particle controller. Each call to the director
 * looks it up afresh instead of keeping a pointer; without one, reports are dropped and questions
 * get the base class's answer or a fixed default. Hits, destructions, vanishings and ooze growth
 * first translate the BlockController into the board's PooledBlock, the form in which the director
 * takes a block. The object is reachable for blocks between onEnable and onDisable.
 */
#include "playfield/director/PlayfieldBlockWorld.h"

#include "engine/logging/KDebug.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/kinds/BlockTreasure.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/balls/BombThrower.h"
#include "playfield/balls/CollisionDelegate.h"
#include "playfield/balls/Physics2DBall.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/director/services/PlayfieldSound.h"
#include "playfield/treasures/TreasureDropper.h"
#include "ui/particles/ParticleController.h"
#include "ui/particles/ParticleSourceColours.h"

namespace carom {

void PlayfieldBlockWorld::onEnable() {
  const PlaytimeOverseer* director = overseer();
  // The board comes from the director when there is one and otherwise from a factory on this same
  // object, so board questions do not depend on a director being present.
  setFactory(director ? director->levelBuilder() : gameObject()->getComponent<ProceduralLevelFactory>());
  worldSlot_ = BlockWorld::install(*this);
  coloursSlot_ = ParticleSourceColours::install(blockColours_);
}

void PlayfieldBlockWorld::onDisable() {
  worldSlot_.reset();
  coloursSlot_.reset();
}

std::vector<Rgba> PlayfieldBlockWorld::BlockColours::coloursAt(const Transform& source) {
  // The colours come from the behaviour on the block's collider object, not from the block itself.
  // A source without a block, a block without a collider object or a collider without the
  // behaviour gives an empty list.
  const BlockController* block = source.gameObject()->getComponent<BlockController>();
  GameObject* collider = block ? block->colliderObject.get() : nullptr;
  CollisionDelegate* behaviour = collider ? collider->getComponent<CollisionDelegate>() : nullptr;
  return behaviour ? behaviour->getBlockColors() : std::vector<Rgba>{};
}

PlaytimeOverseer* PlayfieldBlockWorld::overseer() const {
  // A director on the same object wins, so the scene-wide search runs only when there is none
  // here.
  if (PlaytimeOverseer* own = gameObject()->getComponent<PlaytimeOverseer>()) return own;
  return findObjectOfType<PlaytimeOverseer>();
}

// Null can mean no director, no board or a block the board does not hold, so callers must check
// the result or pass it to something that accepts null.
PooledBlock* PlayfieldBlockWorld::pooledBlockFor(const BlockController& block) const {
  const PlaytimeOverseer* director = overseer();
  const ProceduralLevelFactory* board = director ? director->levelBuilder() : nullptr;
  return board ? board->blockWithObject(block.gameObject()) : nullptr;
}

bool PlayfieldBlockWorld::slidersHoldStill() const {
  const PlaytimeOverseer* director = overseer();
  // One running animation or visit is enough to hold the sliders; without a director they are free
  // to move.
  return director != nullptr &&
         (director->isRowAdvanceAnimating || director->isDocBlockVisiting() || director->isMalletAnimationRunning());
}

int PlayfieldBlockWorld::damageMultiplierThisTurn() const {
  const PlaytimeOverseer* director = overseer();
  return director ? director->damageMultiplierThisTurn() : BlockWorld::damageMultiplierThisTurn();
}

void PlayfieldBlockWorld::blockWasHit(int amount, BlockController* block) {
  // A hit is still reported when the block is null or unknown to the board, with a null entry in
  // its place. The destroyed and vanished reports below are dropped in that case, because they
  // pass the entry by reference.
  if (PlaytimeOverseer* director = overseer()) director->blockWasHit(amount, block ? pooledBlockFor(*block) : nullptr);
}

void PlayfieldBlockWorld::blockWasDestroyed(BlockController& block) {
  PlaytimeOverseer* director = overseer();
  PooledBlock* pooled = pooledBlockFor(block);
  if (director && pooled) director->blockWasDestroyed(*pooled);
}

void PlayfieldBlockWorld::blockDidVanish(BlockController& block) {
  PlaytimeOverseer* director = overseer();
  PooledBlock* pooled = pooledBlockFor(block);
  if (director && pooled) director->blockDidVanish(*pooled);
}

void PlayfieldBlockWorld::incrementBallBounceCount(int count) {
  if (PlaytimeOverseer* director = overseer()) director->incrementBallBounceCount(count);
}

int PlayfieldBlockWorld::rowsInPlayfield() const {
  const PlaytimeOverseer* director = overseer();
  return director ? director->rowsInPlayfield : BlockWorld::rowsInPlayfield();
}

int PlayfieldBlockWorld::columnCount() const {
  const PlaytimeOverseer* director = overseer();
  return director ? director->columnCount : BlockWorld::columnCount();
}

int PlayfieldBlockWorld::ballsLaunchedThisLevel() const {
  const PlaytimeOverseer* director = overseer();
  return director ? director->ballsLaunchedThisLevel : 0;
}

float PlayfieldBlockWorld::characterX() const {
  const PlaytimeOverseer* director = overseer();
  const BallLauncher* launcher = director ? director->characterBallLauncher() : nullptr;
  // A missing director also ends here, as it leaves the launcher null.
  if (launcher == nullptr || launcher->characterTransform == nullptr) return BlockWorld::characterX();
  return launcher->characterTransform->position().x;
}

Sprite PlayfieldBlockWorld::getBlockSymbol() const {
  PlaytimeOverseer* director = overseer();
  return director ? director->getBlockSymbol() : BlockWorld::getBlockSymbol();
}

void PlayfieldBlockWorld::growOozeFrom(BlockController& block) {
  PlaytimeOverseer* director = overseer();
  PooledBlock* pooled = pooledBlockFor(block);
  if (director && pooled) director->growOozeFrom(*pooled);
}

void PlayfieldBlockWorld::registerSinkhole(BlockController& block) {
  if (PlaytimeOverseer* director = overseer()) director->registerSinkhole(block);
}

void PlayfieldBlockWorld::countChainExplosion() {
  // This count belongs to the turn and lives in the scoring, whereas the bomb block count below
  // belongs to the level and lives on the director.
  if (PlaytimeOverseer* director = overseer()) director->scoring().incrementChainExplosions();
}

void PlayfieldBlockWorld::countBombBlockDestroyed() {
  if (PlaytimeOverseer* director = overseer()) ++director->bombBlocksDestroyedThisLevel;
}

void PlayfieldBlockWorld::dropTreasure(BlockTreasureType treasure, Transform& at) {
  if (TreasureDropper* dropper = TreasureDropper::instance()) {
    dropper->dropTreasure(treasure, &at, 0.0f, false);
    return;
  }
  KDebug::LogError("[PlayfieldBlockWorld] No treasure dropper for " + BlockTreasure::memberName(treasure));
}

void PlayfieldBlockWorld::explodeBombBall(BlockBall& ball, BlockController& block) {
  // The thrower takes the concrete ball class, so another kind of BlockBall makes the cast null
  // and nothing explodes; the same holds when the scene has no thrower.
  auto* bomb = dynamic_cast<Physics2DBall*>(&ball);
  BombThrower* thrower = findObjectOfType<BombThrower>();
  if (bomb && thrower) thrower->explodeBombBall(bomb, block.transform());
}

void PlayfieldBlockWorld::playSoundEvent(std::string_view key) { PlayfieldSound::current().playSoundEvent(key); }

void PlayfieldBlockWorld::playLoopingSoundEvent(std::string_view key, std::string_view loopId) {
  PlayfieldSound::current().playLoop(key, loopId);
}

void PlayfieldBlockWorld::stopLoopingSoundEvent(std::string_view loopId) { PlayfieldSound::current().stopLoop(loopId); }

void PlayfieldBlockWorld::playParticleEvent(std::string_view key, const Transform& at) {
  // Played at the place only: the copy never changes the transform it stands on.
  if (ParticleController* particles = ParticleController::existing())
    particles->playParticleEventAtSource(key, const_cast<Transform&>(at));
}

}  // namespace carom
