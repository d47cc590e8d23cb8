#pragma once

#include <string>
#include <vector>

#include "engine/notifications/NotificationSubscription.h"
#include "engine/scheduling/AnimationHelper.h"
#include "levels/kinds/BlockKinds.h"
#include "levels/kinds/BlockTreasureType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/render/Sprite.h"

namespace carom {

class BlockAnimator;
class BlockBall;
class BlockCountLabel;
class BlockDeathAnimation;
class BlockLayout;
class Collider2D;
class CollisionDelegate;
class Rigidbody2D;
class SimpleAnimator;
class SpriteRenderer;
class Transform;
struct TileArt;

// One block of the board: its kinds and angle, its hit points and their label, how it reacts to a
// ball, healing, the balls it holds, its destruction (reported once per life) and its reset for
// the pool. Kind rules are the class-wide operations of BlockKinds. Main thread only.
class BlockController : public Component, public BlockKinds {
 public:
  static constexpr int kUnsetHitPoints = -99;
  static constexpr int kDefaultMaxHitPoints = 500;
  static constexpr float lowHealthPercentage = 0.15f;
  static constexpr int lowHealthCap = 3;
  // Set once the app begins to quit; a block disabled then leaves its observers and sounds alone.
  static inline bool applicationIsQuitting = false;

  // Scene data, set by the block's template.
  Ref<GameObject> colliderObject;  // the main collider part; its renderer draws the block
  Ref<Transform> blockVisualsParent;
  Ref<BlockDeathAnimation> scaleOnDeathAnim;
  Ref<BlockAnimator> myBlockAnimator;
  Ref<SimpleAnimator> wumbleDropper;  // the ball-drop animation when held balls are let go
  Ref<GameObject> passiveBlockEffect;
  bool jigglesAtLowHealth = false;
  // A symbol drawn on the block, refreshed from the director's current symbol at every reset.
  bool blockUsesSymbols = false;
  Ref<SpriteRenderer> symbolHolder;

  // Run-time state.
  int currentHitPoints = kUnsetHitPoints;
  int startingHitPoints = kUnsetHitPoints;
  int maxBlockHitPoints = -1;
  BlockType blockType = BlockType::none;
  BlockType secondaryBlockType = BlockType::none;
  float secondaryBlockAngle = 0.0f;
  std::string blockTypeString = "none";
  bool wasDestroyedByExplosion = false;
  bool blockIsDying = false;
  bool isTakingSplashDamage = false;
  bool isStartingHPSet = false;
  bool isCurrentlySpawning = false;
  bool isActivelyPolymorphing = false;
  bool blockEffectWasApplied = false;
  int ballLaunchesObserved = 0;
  std::string destroyedEffectName;
  int oldLayer = 9;
  Ref<GameObject> polymorphTransformEffect;  // the running polymorph effect, from the object factory
  static constexpr const char* kPolymorphEffectName = "PolymorphTransformEffect";

  // Board.
  void setBlockType(BlockType type, BlockType secondary);
  void setTreasure(BlockTreasureType treasure);
  BlockTreasureType treasureType() const { return myTreasure_; }
  // Kept within 1 and the "block hp upper limit"; the value the block already has changes nothing.
  void setHitPoints(int hitPoints);
  void setBlockAngle(bool random, float angle, bool secondary);
  void moveToNextRotation();
  float blockAngle() const;
  void changeSecondaryType(BlockType type) { secondaryBlockType = type; }
  void forceBlockType(BlockType type) { blockType = type; }
  // Whether the block's main collision behaviour (else its collider part) was built for the kind.
  bool supportsType(BlockType type) const;
  void overrideBlockSVG(const Sprite& sprite);
  void disableAllBlocks();
  // Holds or releases the parts that move the block by themselves (sliders, spinners).
  void pauseMovementAbilities(bool pause);
  // Hands the angle to the animator's reset; nothing without an animator.
  void resetAnimation(float angle);
  void resetBlock();
  void setColliderLayer(int layer);
  void revertColliderLayer();
  void setToFall();
  void enableCollider(bool on);
  // Balls meet the block's colliders without effect while it is being changed; the cell stays taken.
  void ignoreCollisions(bool ignore);
  void resetCollider();
  // Row moves, told by the layout: +1 down, -1 up.
  void blockWillAdvance(int direction);
  void blockDidAdvance(int direction);
  void blockDidVanish();
  void polymorphBlockEffect();
  void finishPolymorphBlockEffect();
  void addNewBlockEffect();
  void animateSolidBlockIdles();

  // Contacts. A trigger contact passes no ball.
  void childCollision(BlockBall* ball, bool takeBallDamage, bool takeBombDamage);
  // A trigger part met a ball: capturing, randomizer and +1 kinds act on it.
  void triggerTouchedBall(BlockBall& ball);
  void capturedAnBall(BlockBall& ball);
  void randomizeBall(BlockBall& ball);
  void ballDidPowerup(BlockBall& ball);
  void uncaptureBalls(bool blockDestroyed, bool immediate);
  std::size_t capturedBallCount() const { return capturedBalls_.size(); }

  // Damage from balls, the mallet, sliders and explosions, times the turn's damage multiplier.
  void damage(int amount);
  // Heals by healAmount after clamp(fraction, 0, 1) x effectDuration, counting up over 1 s.
  void healBlock(int healAmount, float blockIndexFraction, float effectDuration);
  // The death animation has ended (or there is none): reported to the director once per life.
  void blockWasDestroyed();
  // Called by the director for a destroyed block: bombs explode, pineapples and gems give their
  // item, any other treasure drops.
  void dropLoot();
  // Explosions and missiles (BlockExplosions).
  void bombDamage(bool fromThrownBomb, const std::string& explosionKey);
  void delayedBoomBlockDamage();
  void bombSplashDamage();
  void knockBlockDamage();
  static BlockController* findBlockController(const GameObject* object);
  // Bumped by every reset for the pool: delayed work aimed at one placement skips the next.
  int placementGeneration() const { return placementGeneration_; }

  bool unbreakable() const { return blockType == BlockType::unbreakable || blockType == BlockType::lockBlock; }
  bool blockIsSolid() const { return blockTypeIsSolid(blockType); }
  bool canTakeDamage() const { return blockTypeIsSolid(blockType); }
  bool blockIsSolidForExplosions() const { return blockTypeCanSquashPlayer(blockType); }
  bool shouldDisplayCountLabel() const { return blockTypeIsSolid(blockType) && !unbreakable(); }
  bool isLowHealthAndJiggles() const;
  bool canRunHitAnimations() const;
  void showDisplayCountLabelIfRelevant(bool show);
  BlockCountLabel* countLabel() const;
  BlockLayout* layout() const;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;
  void onApplicationQuit() override { applicationIsQuitting = true; }

 private:
  // Hands every collision behaviour of the collider part the block's contact callback, once.
  void wireCollisionBehaviours();
  CollisionDelegate* mainCollisionBehaviour() const;
  void changeBlockToType(BlockType type);
  void prepForDestruction();
  void unlockLocksInRow();
  void generateLabel();
  void updateDisplay();
  void placeLabel();
  void showDamageNumber(int amount);
  bool isLowHealth(int hitPoints) const;
  int hitPointCeiling();
  void turnTo(float angle, const TileArt& art);
  float randomBlockAngle() const;
  SpriteRenderer* mainRenderer() const;
  Collider2D* mainCollider() const;
  void playBallDrop();
  void resetBlockSVG();
  void returnPolymorphEffect();
  void playSound(const std::string& key) const;
  std::string activeLoopId() const;

  Ref<BlockLayout> layout_;
  Ref<Rigidbody2D> myRigidBody_;
  Ref<BlockCountLabel> myCountLabel_;
  BlockTreasureType myTreasure_ = BlockTreasureType::none;
  std::vector<Ref<BlockBall>> capturedBalls_;
  bool destructionReported_ = false;
  int placementGeneration_ = 0;
  bool hasSetupBlocks_ = false;
  BlockType collidersBuiltFor_ = BlockType::none;
  AnimationHelper::Handle healTween_;
  // While enabled.
  std::vector<NotificationSubscription> observers_;
};

}  // namespace carom
