/*
 * Runs one block from its set-up through hits to its death and its return to the pool. A kind
 * change rebuilds colliders and art, and setHitPoints gives the block its strength and label.
 * Contacts arrive in childCollision and go through damage to prepForDestruction and
 * blockWasDestroyed, which reports to BlockWorld. The dying and reported flags keep a block from
 * dying twice, and resetBlock clears them for the next use. Callbacks that run later hold a Ref
 * and check it, since the block may be gone by then.
 */
#include "playfield/blocks/BlockController.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/random/KuldraRandom.h"
#include "engine/text/NumberText.h"
#include "foundation/pools/ObjectFactory.h"
#include "levels/kinds/BlockTreasure.h"
#include "levels/themes/TilesetController.h"
#include "levels/themes/TilesetMeta.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/balls/BallPatternLooks.h"
#include "playfield/balls/CollisionDelegate.h"
#include "playfield/balls/Physics2DBall.h"
#include "playfield/blocks/BlockAnimator.h"
#include "playfield/blocks/BlockArt.h"
#include "playfield/blocks/BlockBall.h"
#include "playfield/blocks/BlockColliders.h"
#include "playfield/blocks/BlockContactRelay.h"
#include "playfield/blocks/BlockCountLabel.h"
#include "playfield/blocks/BlockDamageUI.h"
#include "playfield/blocks/BlockDeathAnimation.h"
#include "playfield/blocks/BlockExplosions.h"
#include "playfield/blocks/BlockLayout.h"
#include "playfield/blocks/BlockMover.h"
#include "playfield/blocks/BlockNumberParent.h"
#include "playfield/blocks/BlockWorld.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {
namespace {

constexpr float kRightAngles[] = {0.0f, 90.0f, 180.0f, 270.0f};

// These kinds decide only whether the capture and drop sounds play; capturedAnBall itself holds
// balls for a block of any kind.
bool capturesBalls(BlockType type) { return type == BlockType::ooze || type == BlockType::blobGreen; }

// Kinds that cannot squash the player are the ones blockWillAdvance takes off the board.
bool vanishesOnEffectOrLastRow(BlockType type) { return !BlockKinds::blockTypeCanSquashPlayer(type); }

}  // namespace

void BlockController::awake() {
  layout_ = Ref<BlockLayout>(gameObject()->getComponent<BlockLayout>());
  // The pool and the collision behaviours reach the block by message name; the ball travels as a pointer.
  addMessageHandler("resetBlock", &BlockController::resetBlock);
  // Wraps a handler that takes a ball so it can serve as a message handler. A payload that yields
  // no ball pointer, or a null one, is dropped without calling the handler.
  const auto withBall = [this](void (BlockController::*handler)(BlockBall&)) {
    return [this, handler](const std::any& argument) {
      BlockBall* const* ball = NotificationServer::payloadAs<BlockBall*>(argument, "[BlockController]");
      if (ball != nullptr && *ball != nullptr) (this->*handler)(**ball);
    };
  };
  addMessageHandler("capturedAnBall", withBall(&BlockController::capturedAnBall));
  addMessageHandler("randomizeBall", withBall(&BlockController::randomizeBall));
  addMessageHandler("ballDidPowerup", withBall(&BlockController::ballDidPowerup));
  myRigidBody_ = Ref<Rigidbody2D>(gameObject()->getComponent<Rigidbody2D>());
  // Missing parts are only logged; the block carries on, which is why later methods check these
  // references before use.
  if (!colliderObject) KDebug::LogError("[BlockController] Block has no main collider part: " + gameObject()->name());
  if (!blockVisualsParent) {
    KDebug::LogError("[BlockController] Block has no visuals parent: " + gameObject()->name());
  } else {
    const Vector3 scale = blockVisualsParent->localScale();
    if (scale.x != 1.0f || scale.y != 1.0f || scale.z != 1.0f) {
      KDebug::LogError("[BLOCK CONTROLLER] Visual parent that is not the right scale. Name = " + gameObject()->name() +
                       ". Scale is = (" + numberText(scale.x) + ", " + numberText(scale.y) + ", " +
                       numberText(scale.z) + ")");
    }
  }
}

void BlockController::onEnable() {
  // Counts launches since the block was last enabled. blockDidAdvance uses it to keep ooze and
  // sinkholes from acting before a ball has been launched in their presence.
  ballLaunchesObserved = 0;
  if (blockType != BlockType::none) {
    BlockWorld::current().playLoopingSoundEvent("EVENT_Block_ActiveLoop_" + blockTypeString, activeLoopId());
  }
  if (!myBlockAnimator) myBlockAnimator = Ref<BlockAnimator>(gameObject()->getComponent<BlockAnimator>());
  NotificationServer& bus = NotificationServer::instance();
  observers_.push_back(bus.subscribe(gameObject(), "BallsLaunchStarted",
                                     NotificationServer::SimpleAction([this] { ++ballLaunchesObserved; })));
  observers_.push_back(bus.subscribe(gameObject(), "AnimateFreezeMove", NotificationServer::SimpleAction([this] {
                                       if (blockIsSolid() && myBlockAnimator) myBlockAnimator->animateFreezeMove();
                                     })));
  observers_.push_back(bus.subscribe(gameObject(), "UnfreezeBoard",
                                     NotificationServer::SimpleAction([this] { animateSolidBlockIdles(); })));
  observers_.push_back(
      bus.subscribe(gameObject(), "UncaptureAllBalls", NotificationServer::Action([this](const std::any& payload) {
                      // A payload that is not a bool counts as not immediate, so the balls are let
                      // go with the usual delay.
                      const bool* immediate = NotificationServer::payloadAs<bool>(payload, "[BlockController]");
                      uncaptureBalls(false, immediate != nullptr && *immediate);
                    })));
}

void BlockController::onDisable() {
  // While the application quits, the label and the world may already be gone, so nothing else is
  // touched.
  if (applicationIsQuitting) return;
  if (myCountLabel_) myCountLabel_->gameObject()->setActive(false);
  if (blockType != BlockType::none) BlockWorld::current().stopLoopingSoundEvent(activeLoopId());
  // onEnable adds four subscriptions each time, so the list must be emptied here or a reused block
  // would gather more with every use.
  observers_.clear();
}

void BlockController::lateUpdate() { placeLabel(); }

BlockCountLabel* BlockController::countLabel() const { return myCountLabel_.get(); }

BlockLayout* BlockController::layout() const { return layout_.get(); }

// Kinds.

void BlockController::setBlockType(BlockType type, BlockType secondary) {
  changeBlockToType(type);
  secondaryBlockType = secondary;
}

// Some treasures have a block kind that carries them and turn the block into it; the others only
// change what the block drops. The treasure is stored first, and changeBlockToType may replace it
// for the two ball crates.
void BlockController::setTreasure(BlockTreasureType treasure) {
  myTreasure_ = treasure;
  const BlockType carrier = BlockTreasure::blockForTreasure(treasure);
  if (carrier == BlockType::none) return;
  changeBlockToType(carrier);
  secondaryBlockType = BlockType::none;
}

// Lets collision behaviours on the collider part, inactive ones included, report through
// childCollision just as the contact relays do. changeBlockToType calls this only before the first
// set-up.
void BlockController::wireCollisionBehaviours() {
  if (!colliderObject) return;
  Ref<BlockController> self(this);
  for (CollisionDelegate* behaviour : colliderObject->getComponentsInChildren<CollisionDelegate>(true)) {
    behaviour->Setup([self](Physics2DBall* ball, bool takeBallDamage, bool takeBombDamage) {
      if (BlockController* block = self.get()) block->childCollision(ball, takeBallDamage, takeBombDamage);
    });
  }
}

CollisionDelegate* BlockController::mainCollisionBehaviour() const {
  return colliderObject ? colliderObject->getComponent<CollisionDelegate>() : nullptr;
}

bool BlockController::supportsType(BlockType type) const {
  // A collision behaviour on the main part decides by its own kind, even if the block has since
  // been turned into another. Only without one does the kind the colliders were built for count.
  if (const CollisionDelegate* behaviour = mainCollisionBehaviour()) return behaviour->blockType == type;
  return hasSetupBlocks_ && collidersBuiltFor_ == type;
}

void BlockController::changeBlockToType(BlockType type) {
  if (!hasSetupBlocks_) wireCollisionBehaviours();
  // Asking for the present kind again does nothing, but the first call must go on even when the
  // kind already matches, since no collider has been built yet.
  if (type == blockType && hasSetupBlocks_) return;
  hasSetupBlocks_ = true;
  blockType = type;
  blockTypeString = memberName(type);
  if (colliderObject) {
    // The part is inactive while its colliders are replaced, so physics does not meet a half-built
    // block.
    colliderObject->setActive(false);
    BlockColliders::build(*colliderObject, type);
    collidersBuiltFor_ = type;
    colliderObject->setActive(true);
  }
  resetBlockSVG();
  // A kind with no tileset entry keeps the effect name the block had before.
  if (const TilesetMeta* art = TilesetController::tileForType(type)) destroyedEffectName = art->deathEffectName;
  if (type == BlockType::goldBallCrate) myTreasure_ = BlockTreasureType::ball_gold;
  if (type == BlockType::ballCrate) myTreasure_ = BlockTreasureType::ball_standard;
}

// Hit points and the label.

int BlockController::hitPointCeiling() {
  // A negative value means the limit has not been read yet. Once read it is kept, so this block
  // does not notice a later change in the configuration.
  if (maxBlockHitPoints >= 0) return maxBlockHitPoints;
  maxBlockHitPoints = EnvironmentController::instance().intForKey("block hp upper limit", kDefaultMaxHitPoints);
  // setHitPoints clamps between 1 and this ceiling, and std::clamp needs an upper bound that is
  // not below the lower one.
  if (maxBlockHitPoints < 1) {
    KDebug::LogError("[BlockController] block hp upper limit " + std::to_string(maxBlockHitPoints) +
                     " is below 1; using " + std::to_string(kDefaultMaxHitPoints));
    maxBlockHitPoints = kDefaultMaxHitPoints;
  }
  return maxBlockHitPoints;
}

void BlockController::setHitPoints(int hitPoints) {
  // An equal value returns before the starting count and the label are handled, so resetBlock must
  // put the unset value back for a reused block to be set up fully.
  if (hitPoints == currentHitPoints) return;
  // The floor of 1 means this method cannot destroy a block: a request for 0 leaves it at 1. Only
  // damage takes the count to zero or below.
  currentHitPoints = std::clamp(hitPoints, 1, hitPointCeiling());
  if (!isStartingHPSet) {
    // The first count after a reset gets a random extra for this kind. The upper end of the range
    // is excluded, so 10 becomes 10 to 19, and that sum is what low health is measured against.
    if (blockType == BlockType::iceLeftRight) currentHitPoints += KuldraRandom::Range(0, currentHitPoints);
    startingHitPoints = currentHitPoints;
    isStartingHPSet = true;
  }
  generateLabel();
}

void BlockController::generateLabel() {
  if (!shouldDisplayCountLabel()) return;
  // A label is fetched once and kept through resets, where it is only hidden. When none can be
  // had, the block goes on without one.
  if (!myCountLabel_) myCountLabel_ = Ref<BlockCountLabel>(BlockNumberParent::nextBlockCountLabel());
  if (!myCountLabel_) return;
  myCountLabel_->gameObject()->setActive(true);
  myCountLabel_->resetLook();
  updateDisplay();
  placeLabel();
}

void BlockController::updateDisplay() {
  if (myCountLabel_) myCountLabel_->setNumber(currentHitPoints);
}

void BlockController::placeLabel() {
  if (!myCountLabel_ || !myCountLabel_->gameObject()->activeSelf()) return;
  Transform* label = myCountLabel_->transform();
  const Vector3 at = transform()->position();
  // Only x and y follow the block; the label keeps its own depth. lateUpdate repeats this each
  // frame, so the label keeps up with a moving block.
  label->setPosition({at.x, at.y, label->position().z});
}

void BlockController::showDisplayCountLabelIfRelevant(bool show) {
  if (myCountLabel_) myCountLabel_->gameObject()->setActive(show && blockIsSolid());
}

void BlockController::showDamageNumber(int amount) {
  BlockDamageUI* number = BlockNumberParent::nextBlockDamageUI();
  if (number == nullptr) return;
  Transform* placed = number->transform();
  const Vector3 at = transform()->position();
  placed->setPosition({at.x, at.y, placed->position().z});
  number->show(amount);
  placed->setAsLastSibling();
}

bool BlockController::isLowHealth(int hitPoints) const {
  // Either limit is enough: the fixed cap, or a share of the starting count. With a share of 0.25
  // and a start of 40, a block is low from 10 down, or sooner if the cap is higher.
  return hitPoints <= lowHealthCap || static_cast<float>(hitPoints) <= lowHealthPercentage * startingHitPoints;
}

bool BlockController::isLowHealthAndJiggles() const { return jigglesAtLowHealth && isLowHealth(currentHitPoints); }

bool BlockController::canRunHitAnimations() const {
  // A polymorph in progress must not be cut short by a hit, and sinkholes and direction blocks
  // show no hit at all.
  return !isActivelyPolymorphing && blockType != BlockType::sinkHole && blockType != BlockType::sinkHoleExit &&
         blockType != BlockType::direction;
}

// Contacts.

void BlockController::childCollision(BlockBall* ball, bool takeBallDamage, bool takeBombDamage) {
  if (blockIsDying) return;
  // These kinds lose a point to any contact, even one without a ball, and return before the ball's
  // damage, hit sounds and bounce counts are reached.
  if (blockType == BlockType::giftCrate || blockType == BlockType::ballCrate || blockType == BlockType::gem ||
      blockType == BlockType::goldBallCrate) {
    damage(1);
    return;
  }
  // Trigger contacts come without a ball and end here for all other kinds; what the ball does to
  // them follows through triggerTouchedBall.
  if (ball == nullptr) return;
  BlockWorld& world = BlockWorld::current();
  bool damageTaken = false;
  bool electrified = false;
  // An ordinary ball does its own damage if the part allows it, and makes its sound either way. A
  // bomb ball does none here: the world explodes it, and only where the part takes bomb damage.
  if (!ball->isBombBall()) {
    if (takeBallDamage) {
      damage(ball->damageAmount());
      damageTaken = true;
    }
    playSound("EVENT_Ball_Hit_Block_" + ball->typeString());
    electrified = ball->powerupLevel() > 0;
    if (ball->hasAccelerated()) playSound("EVENT_Ball_Hit_Block_Accelerated");
  } else if (takeBombDamage) {
    world.explodeBombBall(*ball, *this);
    damageTaken = true;
  }
  if (blockType != BlockType::shelled && blockType != BlockType::sinkHole)
    playSound("EVENT_Block_Hit_" + blockTypeString);
  // Bounces count for the world and the ball even when armour stopped the damage.
  world.incrementBallBounceCount(1);
  ball->incrementBounceCount();
  // The damage has been dealt by now, so the block may already be dying when its hit animation is
  // asked for.
  if (myBlockAnimator && canRunHitAnimations())
    myBlockAnimator->blockWasHit(damageTaken, electrified, ball->isSuperBall());
}

void BlockController::triggerTouchedBall(BlockBall& ball) {
  if (blockIsDying) return;
  // Only these two kinds act on a ball that passes through; for the rest the touch has no further
  // effect.
  if (blockType == BlockType::randomizer) randomizeBall(ball);
  if (blockType == BlockType::plusOnePowerup) ballDidPowerup(ball);
}

void BlockController::capturedAnBall(BlockBall& ball) {
  if (ball.isBombBall()) return;
  if (capturesBalls(blockType)) playSound("EVENT_Block_CaptureBall_ooze");
  // The ball is kept until uncaptureBalls lets it go, as a Ref because it may be destroyed while
  // held.
  capturedBalls_.emplace_back(&ball);
  ball.captured(transform()->position(), blockType);
  BlockWorld::current().ballWasCaptured(ball);
}

void BlockController::randomizeBall(BlockBall& ball) {
  ball.randomizeDirection();
  // Marks the block as used. If its kind is one that vanishes, the next blockWillAdvance removes
  // it, whichever way the rows move.
  blockEffectWasApplied = true;
  if (myBlockAnimator) myBlockAnimator->animateRandomizerSpin();
}

void BlockController::ballDidPowerup(BlockBall& ball) {
  ball.startPowerupEffect();
  blockEffectWasApplied = true;
  if (myBlockAnimator) myBlockAnimator->animatePowerUpHit();
}

void BlockController::uncaptureBalls(bool blockDestroyed, bool immediate) {
  if (!capturedBalls_.empty() && capturesBalls(blockType)) playSound("EVENT_Block_DropBall_ooze");
  for (const Ref<BlockBall>& held : capturedBalls_) {
    BlockBall* ball = held.get();
    if (ball == nullptr) continue;
    // Immediate release wins over destruction. Otherwise a destroyed block lets go within 0.01 to
    // 0.1 seconds, and a living one after 0.35 to 0.4 with its drop animation. The random delays
    // keep several balls from leaving together.
    if (immediate) {
      ball->uncapture(0.0f, blockType);
    } else if (blockDestroyed) {
      ball->uncapture(KuldraRandom::Range(0.01f, 0.1f), blockType);
    } else {
      ball->uncapture(KuldraRandom::Range(0.35f, 0.4f), blockType);
      playBallDrop();
    }
  }
  capturedBalls_.clear();
}

// Damage and destruction.

void BlockController::damage(int amount) {
  if (unbreakable()) return;
  BlockWorld& world = BlockWorld::current();
  const int multiplier = world.damageMultiplierThisTurn();
  // A multiplier of zero or less leaves the amount alone: 3 with a multiplier of 2 becomes 6, but
  // with 0 it stays 3.
  if (multiplier > 0) amount *= multiplier;
  if (blockIsSolid()) showDamageNumber(amount);
  currentHitPoints -= amount;
  updateDisplay();
  // The world gets a null block when this hit used up the last hit points. The count itself is not
  // clamped and may be negative.
  world.blockWasHit(amount, currentHitPoints <= 0 ? nullptr : this);
  // Posted before prepForDestruction, so observers of the fatal hit hear of it before the block's
  // death begins.
  NotificationServer::instance().postNotification("BlockWasHit", this);
  if (currentHitPoints <= 0) prepForDestruction();
  if (jigglesAtLowHealth && isLowHealth(currentHitPoints) && myBlockAnimator)
    myBlockAnimator->animateLowHealthJiggle(1.0f);
}

void BlockController::prepForDestruction() {
  // Later blows to a dying block are still reported as hits, but it dies only once.
  if (blockIsDying) return;
  blockIsDying = true;
  // Jelly and hermit blocks stay solid during their death animation; blockWasDestroyed switches
  // their colliders off at its end.
  if (blockType != BlockType::jelly && blockType != BlockType::hermit) enableCollider(false);
  if (scaleOnDeathAnim) {
    Ref<BlockController> self(this);
    // With a death animation the rest of the destruction waits for it to finish. Without one the
    // block is destroyed within this call, so a caller may find it gone from play on return.
    scaleOnDeathAnim->playForward([self] {
      if (BlockController* block = self.get()) block->blockWasDestroyed();
    });
    return;
  }
  blockWasDestroyed();
  KDebug::LogOrange("[BlockController] Block is missing scale on death animation: " + gameObject()->name());
}

void BlockController::blockWasDestroyed() {
  // Holds until resetBlock clears the flag, so the world hears of each death once.
  if (destructionReported_) return;
  destructionReported_ = true;
  enableCollider(false);
  if (blockType == BlockType::keyBlock) unlockLocksInRow();
  uncaptureBalls(true, false);
  BlockWorld& world = BlockWorld::current();
  // A block killed by an explosion skips its own particles but still plays its sound.
  if (!wasDestroyedByExplosion && !destroyedEffectName.empty())
    world.playParticleEvent(destroyedEffectName, *transform());
  playSound("EVENT_Block_Destroyed_" + blockTypeString);
  world.blockWasDestroyed(*this);
}

void BlockController::dropLoot() {
  // Kinds that always drop the same thing replace whatever treasure was assigned; all others keep
  // theirs. Exploding treasures are set off on the spot, and the rest are handed to the world to
  // drop.
  switch (blockType) {
    case BlockType::bombSquare:
      myTreasure_ = BlockTreasureType::exploding_box;
      break;
    case BlockType::bombHorizontal:
      myTreasure_ = BlockTreasureType::exploding_row;
      break;
    case BlockType::bombVertical:
      myTreasure_ = BlockTreasureType::exploding_column;
      break;
    case BlockType::pineapple:
      myTreasure_ = BlockTreasureType::pineapple;
      break;
    case BlockType::gem:
      myTreasure_ = BlockTreasureType::gem;
      break;
    default:
      break;
  }
  switch (myTreasure_) {
    case BlockTreasureType::none:
      return;
    case BlockTreasureType::exploding_box:
    case BlockTreasureType::exploding_row:
    case BlockTreasureType::exploding_column:
      BlockExplosions::detonateBomb(*this, myTreasure_);
      return;
    default:
      BlockWorld::current().dropTreasure(myTreasure_, *transform());
  }
}

void BlockController::bombDamage(bool fromThrownBomb, const std::string& explosionKey) {
  BlockExplosions::bombDamage(*this, fromThrownBomb, explosionKey);
}

void BlockController::delayedBoomBlockDamage() { bombDamage(false, BlockExplosions::kSecondaryExplosion); }

void BlockController::bombSplashDamage() { BlockExplosions::bombSplashDamage(*this); }

void BlockController::knockBlockDamage() { BlockExplosions::knockBlockDamage(*this); }

BlockController* BlockController::findBlockController(const GameObject* object) {
  return BlockExplosions::findBlockController(object);
}

void BlockController::unlockLocksInRow() {
  if (!layout_) return;
  BlockWorld& world = BlockWorld::current();
  const int half = world.columnCount() / 2;
  // Columns are counted from the middle: 7 columns give a half of 3 and a scan from -3 to 3.
  // Positions without a block, or with one that is not a lock, are passed over.
  for (int column = -half; column <= half; ++column) {
    BlockController* lock = world.blockAtPositionUsingStoredValues(column, layout_->rowInPlayfield);
    if (lock == nullptr || lock->blockType != BlockType::lockBlock) continue;
    if (!lock->destroyedEffectName.empty()) world.playParticleEvent(lock->destroyedEffectName, *lock->transform());
    lock->playSound("EVENT_Block_Destroyed_" + lock->blockTypeString);
    // The effect and the sound come first because they read from the lock, which this call
    // replaces with a square block.
    world.replaceBlock(*lock, BlockType::square, BlockTreasureType::none, 0.0f, false);
  }
}

void BlockController::healBlock(int healAmount, float blockIndexFraction, float effectDuration) {
  // Blocks with a larger fraction start later, so healing spreads over the effect's duration: 0.5
  // of 2 seconds waits 1 second.
  const float delay = std::clamp(blockIndexFraction, 0.0f, 1.0f) * effectDuration;
  Ref<BlockController> self(this);
  AnimationHelper::playAfterDelay(this, delay, [self, healAmount] {
    BlockController* block = self.get();
    if (block == nullptr) return;
    // The count is read when the delay ends, so damage taken while waiting is included in the
    // starting value.
    const int from = block->currentHitPoints;
    const int target = from + healAmount;
    if (!block->isLowHealth(from) && block->myBlockAnimator) block->myBlockAnimator->animateLowHealthJiggle(0.0f);
    BlockWorld::current().playParticleEvent("BLOCK_Healing", *block->transform());
    if (block->myBlockAnimator) block->myBlockAnimator->animateDocBlockHeal();
    block->healTween_ = AnimationHelper::lerpMe(
        block, 1.0f,
        [self, from, target](float t) {
          // The cast drops the fraction: healing from 5 to 8 shows 6 halfway, at 6.5. The
          // completion then sets the exact target, which setHitPoints still holds to the ceiling.
          if (BlockController* b = self.get()) b->setHitPoints(static_cast<int>(from + (target - from) * t));
        },
        [self, target] {
          if (BlockController* b = self.get()) b->setHitPoints(target);
        });
    if (block->myCountLabel_) {
      block->myCountLabel_->flash(Rgba{0.3f, 0.9f, 0.35f, 1.0f}, 1.0f);
    } else {
      KDebug::LogError("[BlockController] attempting to highlight health count when block has no label!");
    }
  });
}

// Angles.

float BlockController::blockAngle() const {
  // The collider part holds the block's angle; the visuals may be turned by the animator instead
  // and cannot be relied on for it.
  return colliderObject ? colliderObject->transform()->localRotation() : 0.0f;
}

float BlockController::randomBlockAngle() const { return kRightAngles[KuldraRandom::Range(0, 4)]; }

void BlockController::turnTo(float angle, const TileArt& art) {
  if (!colliderObject) return;
  colliderObject->transform()->setLocalRotation(angle);
  if (SpriteRenderer* renderer = mainRenderer()) renderer->sprite = BlockArt::spriteFor(art);
  // Such an animator turns the sprite itself on reset, so turning the visuals' parent as well
  // would apply the angle twice.
  const bool animatorTurnsItself = myBlockAnimator && myBlockAnimator->IsRotatedAnimator();
  if (blockVisualsParent && !animatorTurnsItself) blockVisualsParent->setLocalRotation(angle);
}

void BlockController::setBlockAngle(bool random, float angle, bool secondary) {
  // The secondary angle is only stored; neither the collider nor the art moves.
  if (secondary) {
    secondaryBlockAngle = random ? randomBlockAngle() : angle;
    return;
  }
  const TilesetMeta* art = TilesetController::tileForType(blockType);
  if (art == nullptr) {
    KDebug::LogError("[BlockController] Failed to get TilesetMeta for BlockType: " + blockTypeString);
    return;
  }
  if (art->canRotate) {
    if (random) {
      // Each right angle is drawn at most once, so art without any turned sprite cannot hang the game.
      std::vector<float> untried(std::begin(kRightAngles), std::end(kRightAngles));
      TilesetMeta::Art sprite;
      while (!untried.empty() && !sprite) {
        // The upper end is excluded, so the pick is always a valid index into the angles that are
        // left.
        const auto pick = untried.begin() + KuldraRandom::Range(0, static_cast<std::int32_t>(untried.size()));
        angle = *pick;
        untried.erase(pick);
        sprite = art->svgForRotation(angle);
      }
      if (!sprite) {
        KDebug::LogError("[BlockController] Block Type " + blockTypeString +
                         " does not have an SVG set for rotation: " + std::to_string(static_cast<int>(angle)));
        return;
      }
      turnTo(angle, *sprite);
    } else {
      const TilesetMeta::Art sprite = art->svgForRotation(angle);
      if (!sprite) {
        KDebug::LogError("[BlockController] Block Type " + blockTypeString +
                         " does not have an SVG set for rotation: " + std::to_string(static_cast<int>(angle)));
        return;
      }
      turnTo(angle, *sprite);
    }
  }
  // A random turn is read back from the collider, since the angle passed in was not the one used.
  // Art that cannot rotate skips the turning but still has its animation reset.
  resetAnimation(random ? blockAngle() : angle);
}

void BlockController::moveToNextRotation() {
  const TilesetMeta* art = TilesetController::tileForType(blockType);
  if (art == nullptr || !art->canRotate) return;
  // Rounding removes float drift from the stored rotation, so 89.99 plus 90 gives 180. From 90 the
  // tries are 180, 270, 360 and 450, the last being a full turn back to the start.
  float angle = std::nearbyint(blockAngle() + 90.0f);
  for (int tries = 0; tries < 4; ++tries, angle = std::nearbyint(angle + 90.0f)) {
    if (const TilesetMeta::Art sprite = art->svgForRotation(angle)) {
      turnTo(angle, *sprite);
      return;
    }
  }
  KDebug::LogError("[BlockController] Block Type " + blockTypeString +
                   " does not have an SVG set for rotation: " + std::to_string(static_cast<int>(angle)));
}

void BlockController::resetAnimation(float angle) {
  // Looked up again here because an angle can be set before onEnable has found the animator.
  if (!myBlockAnimator) myBlockAnimator = Ref<BlockAnimator>(gameObject()->getComponent<BlockAnimator>());
  if (myBlockAnimator) myBlockAnimator->reset(angle);
}

// Row moves.

void BlockController::blockWillAdvance(int direction) {
  // A positive direction moves rows toward the character, so only then can a block leave the last
  // row.
  const bool leavingLastRow = direction > 0 && layout_ && layout_->inLastRow();
  if (vanishesOnEffectOrLastRow(blockType) && (blockEffectWasApplied || leavingLastRow)) {
    blockDidVanish();
    return;
  }
  // The effect stays hidden during the move; blockDidAdvance brings it back.
  if (passiveBlockEffect) passiveBlockEffect->setActive(false);
}

void BlockController::blockDidVanish() {
  // Vanishing is not a death: the dying flag stays clear and the world is told through a call of
  // its own.
  BlockWorld& world = BlockWorld::current();
  world.playParticleEvent("MODIFIER_dissapate", *transform());
  playSound("EVENT_Block_Destroyed_" + blockTypeString);
  world.blockDidVanish(*this);
}

void BlockController::playBallDrop() {
  if (!wumbleDropper) {
    animateSolidBlockIdles();
    return;
  }
  Ref<BlockController> self(this);
  wumbleDropper->goForward([self] {
    if (BlockController* block = self.get()) block->animateSolidBlockIdles();
  });
}

void BlockController::polymorphBlockEffect() {
  isActivelyPolymorphing = true;
  // An effect from an earlier polymorph goes back to the pool first, or its reference would be
  // overwritten below and the object lost to the pool.
  returnPolymorphEffect();
  if (myBlockAnimator) {
    myBlockAnimator->animatePolymorph();
  } else {
    KDebug::LogError("[BlockController] Attempted to trigger polymorph effect on block [" + gameObject()->name() +
                     "] when it had no block animator assigned!");
  }
  ObjectFactory* factory = ObjectFactory::instance();
  GameObject* effect = factory != nullptr ? factory->pooledObject(kPolymorphEffectName) : nullptr;
  if (effect == nullptr) return;
  effect->transform()->setParent(transform(), false);
  effect->transform()->setLocalPosition({});
  polymorphTransformEffect = Ref<GameObject>(effect);
  if (SimpleAnimator* tween = effect->getComponentInChildren<SimpleAnimator>()) tween->goForward(nullptr);
}

void BlockController::finishPolymorphBlockEffect() {
  // The new art goes in while the effect still covers the block, and the effect then plays
  // backwards to reveal it. With nothing to play, the polymorph ends at once.
  resetBlockSVG();
  GameObject* effect = polymorphTransformEffect.get();
  SimpleAnimator* tween = effect != nullptr ? effect->getComponentInChildren<SimpleAnimator>() : nullptr;
  if (tween == nullptr) {
    returnPolymorphEffect();
    isActivelyPolymorphing = false;
    return;
  }
  Ref<BlockController> self(this);
  Ref<GameObject> finishing = polymorphTransformEffect;
  tween->goReverse([self, finishing] {
    BlockController* block = self.get();
    // A newer effect has taken over, or a reset already took this one back.
    if (block == nullptr || block->polymorphTransformEffect != finishing) return;
    block->returnPolymorphEffect();
    block->isActivelyPolymorphing = false;
  });
}

void BlockController::returnPolymorphEffect() {
  GameObject* effect = polymorphTransformEffect.get();
  // The reference is cleared before the return, so a second call finds nothing. An inactive effect
  // counts as already returned.
  polymorphTransformEffect = {};
  if (effect == nullptr || !effect->activeSelf()) return;
  if (ObjectFactory* factory = ObjectFactory::instance()) factory->returnPooledObject(effect);
}

void BlockController::resetBlockSVG() {
  if (CollisionDelegate* behaviour = mainCollisionBehaviour()) behaviour->resetBlock();
  // The block draws its own kind: a behaviour serves the kind of its pool, and a treasure can
  // turn the block into another.
  SpriteRenderer* renderer = mainRenderer();
  if (renderer == nullptr) return;
  const TilesetMeta* art = TilesetController::tileForType(blockType);
  // The art is the one for angle 0, with the game's own art as the fallback. A turned block gets
  // its angled art back only through turnTo.
  const TilesetMeta::Art tile = art != nullptr ? art->svgForRotation(0.0f) : nullptr;
  renderer->sprite = tile ? BlockArt::spriteFor(*tile) : BlockArt::spriteFor(blockType);
  // A ball crate holds the balls the player throws, so it shows their pattern when it has a crate.
  if (blockType == BlockType::ballCrate) {
    const Sprite crate = BallPatternLooks::current().crate();
    if (!crate.empty()) renderer->sprite = crate;
  }
}

void BlockController::overrideBlockSVG(const Sprite& sprite) {
  if (SpriteRenderer* renderer = mainRenderer()) renderer->sprite = sprite;
}

void BlockController::disableAllBlocks() {
  // Despite the plural, this switches off only this block's own collider part.
  if (colliderObject) colliderObject->setActive(false);
}

void BlockController::pauseMovementAbilities(bool pause) {
  for (BlockMover* mover : gameObject()->getComponentsInChildren<BlockMover>(true)) mover->pauseMovement(pause);
}

void BlockController::addNewBlockEffect() {
  if (myBlockAnimator) {
    myBlockAnimator->animateAddNewBlock();
  } else {
    KDebug::LogError("[BlockController] Attempted to trigger add new block effect on block [" + gameObject()->name() +
                     "] when it had no block animator assigned!");
  }
}

void BlockController::blockDidAdvance(int direction) {
  if (passiveBlockEffect) passiveBlockEffect->setActive(true);
  BlockWorld& world = BlockWorld::current();
  // Ooze spreads only on a move toward the character, with at least 2 hit points, and after a
  // launch it has been enabled for.
  if (blockType == BlockType::ooze && direction > 0 && currentHitPoints >= 2 && ballLaunchesObserved > 0)
    world.growOozeFrom(*this);
  // Sliders and spinners speed up toward the character and slow down on the way back.
  if (isMovingBlock(blockType) || blockType == BlockType::rotating) {
    for (BlockMover* mover : gameObject()->getComponentsInChildren<BlockMover>(true)) mover->rowsDidMove(direction);
  }
  if (blockType == BlockType::sinkHole && direction > 0 && ballLaunchesObserved > 0) world.registerSinkhole(*this);
  isActivelyPolymorphing = false;
  animateSolidBlockIdles();
}

void BlockController::animateSolidBlockIdles() {
  if (!blockIsSolidForExplosions() || !myBlockAnimator) return;
  const int rows = BlockWorld::current().rowsInPlayfield();
  const int row = layout_ ? layout_->rowInPlayfield : 0;
  // With 9 rows, row 8 gets the second-last idle, and row 9 or beyond the last-row idle. A block
  // without a layout counts as row 0.
  myBlockAnimator->restartIdle(row == rows - 1, row >= rows);
}

// Pool and physics.

void BlockController::resetBlock() {
  resetCollider();
  if (blockIsSolidForExplosions()) resetAnimation(0.0f);
  transform()->setLocalRotation(0.0f);
  wasDestroyedByExplosion = blockEffectWasApplied = blockIsDying = isTakingSplashDamage = false;
  ++placementGeneration_;
  isStartingHPSet = isCurrentlySpawning = isActivelyPolymorphing = false;
  destructionReported_ = false;
  // Without this, a block reused with the same count as before would hit the early return in
  // setHitPoints and get neither a starting count nor a label.
  currentHitPoints = kUnsetHitPoints;
  if (passiveBlockEffect) passiveBlockEffect->setActive(true);
  if (myCountLabel_) myCountLabel_->gameObject()->setActive(false);
  if (scaleOnDeathAnim) scaleOnDeathAnim->rewind();
  returnPolymorphEffect();
  if (SpriteRenderer* renderer = mainRenderer()) renderer->setSortingLayerName("Default");
  if (blockUsesSymbols && symbolHolder) symbolHolder->sprite = BlockWorld::current().getBlockSymbol();
  // Deactivation comes last and runs onDisable, which ends the looping sound and the
  // subscriptions.
  gameObject()->setActive(false);
}

Collider2D* BlockController::mainCollider() const {
  return colliderObject ? colliderObject->getComponent<Collider2D>() : nullptr;
}

SpriteRenderer* BlockController::mainRenderer() const {
  return blockVisualsParent ? blockVisualsParent->gameObject()->getComponentInChildren<SpriteRenderer>(true) : nullptr;
}

void BlockController::enableCollider(bool on) {
  if (!colliderObject) return;
  // Children are included so that armour plates go on and off with the main shape.
  for (Collider2D* collider : colliderObject->getComponentsInChildren<Collider2D>(true)) collider->setEnabled(on);
}

void BlockController::resetCollider() {
  // Undoes setToFall: the body is kinematic again, without gravity, and contacts count once more.
  enableCollider(true);
  if (myRigidBody_) {
    myRigidBody_->setBodyType(RigidbodyType2D::Kinematic);
    myRigidBody_->setGravityScale(0.0f);
  }
  ignoreCollisions(false);
}

void BlockController::setToFall() {
  if (myRigidBody_) {
    myRigidBody_->setBodyType(RigidbodyType2D::Dynamic);
    myRigidBody_->setGravityScale(1.0f);
  }
  if (passiveBlockEffect) passiveBlockEffect->setActive(false);
  // A falling block may run into balls or other blocks, and those contacts must not damage it.
  ignoreCollisions(true);
}

void BlockController::ignoreCollisions(bool ignore) {
  if (!colliderObject) return;
  // A part reports through either a relay or a collision behaviour, so both kinds must be told.
  for (BlockContactRelay* relay : colliderObject->getComponentsInChildren<BlockContactRelay>(true))
    relay->ignoreCollisions = ignore;
  for (CollisionDelegate* behaviour : colliderObject->getComponentsInChildren<CollisionDelegate>(true))
    behaviour->ignoreCollisions = ignore;
}

void BlockController::setColliderLayer(int layer) {
  if (!colliderObject) return;
  // Only one earlier layer is remembered, so each call needs its revertColliderLayer before the
  // next. Child plates keep their own layer.
  oldLayer = colliderObject->layer();
  colliderObject->setLayer(layer);
}

void BlockController::revertColliderLayer() {
  if (colliderObject) colliderObject->setLayer(oldLayer);
}

void BlockController::playSound(const std::string& key) const { BlockWorld::current().playSoundEvent(key); }

std::string BlockController::activeLoopId() const {
  // The object's name is part of the id so that blocks of one kind with different names can stop
  // their loops separately.
  return "EVENT_Block_ActiveLoop_" + blockTypeString + "_" + gameObject()->name();
}

}  // namespace carom
