/*
 * Applies explosion damage to blocks, mostly with a delay. A bursting treasure gathers the blocks
 * in its box and sends each through bombDamage(), which waits a random moment, destroys the block
 * and, for a thrown bomb, splashes the neighbours. Splash damage counts a block down to part of
 * its hit points, while a missile hit destroys it at once. Waiting actions go through
 * afterDelayOnSameBlock(), which drops them if the block has died or been placed anew.
 */
#include "playfield/blocks/BlockExplosions.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/notifications/NotificationServer.h"
#include "engine/random/KuldraRandom.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "playfield/blocks/BlockAnimator.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/blocks/BlockCountLabel.h"
#include "playfield/blocks/BlockLayout.h"
#include "playfield/blocks/BlockWorld.h"
#include "playfield/director/ShakeParams.h"
#include "playfield/physics/PlayfieldPhysics.h"

namespace carom {
namespace {

NotificationServer& notifications() { return NotificationServer::instance(); }

const Rgba kSplashFlash{0.95f, 0.25f, 0.2f, 1.0f};

}  // namespace

// Rounding up means a splash never takes the last hit point: 1, 2 and 3 stay as they are, 4
// becomes 3 and 10 becomes 7.
int BlockExplosions::splashTarget(int hitPoints) {
  return static_cast<int>(std::ceil(static_cast<float>(hitPoints) * kSplashFactor));
}

BlockController* BlockExplosions::findBlockController(const GameObject* object) {
  const Transform* parent = object != nullptr ? object->transform()->parent() : nullptr;
  for (; parent != nullptr; parent = parent->parent()) {
    if (auto* block = parent->gameObject()->getComponent<BlockController>()) return block;
  }
  return nullptr;
}

std::vector<BlockController*> BlockExplosions::blocksInBox(Vector2 centre, Vector2 size, std::uint32_t layerMask,
                                                           std::size_t mostColliders) {
  // The buffer size is the limit on colliders. Several colliders of one block each take a slot, so
  // the result can hold fewer blocks than mostColliders.
  std::vector<Collider2D*> found(mostColliders, nullptr);
  const int count = Physics2D::overlapBox(centre, size, 0.0f, found, layerMask);
  std::vector<BlockController*> blocks;
  for (int i = 0; i < count; ++i) {
    BlockController* hit = findBlockController(found[static_cast<std::size_t>(i)]->gameObject());
    if (hit != nullptr && std::find(blocks.begin(), blocks.end(), hit) == blocks.end()) blocks.push_back(hit);
  }
  return blocks;
}

void BlockExplosions::afterDelayOnSameBlock(BlockController& block, float delay,
                                            std::function<void(BlockController&)> action) {
  const Ref<BlockController> target(&block);
  // A pooled block can be alive again in another place when the delay ends. The reference would
  // still be valid then, so the placement number is compared as well.
  const int placement = block.placementGeneration();
  Component* host = BlockWorld::current().effectHost();
  // The block carries its own timer just when there is no active effect host to do it.
  if (host == nullptr || !host->isActiveAndEnabled()) host = &block;
  AnimationHelper::playAfterDelay(host, delay, [target, placement, action = std::move(action)] {
    BlockController* live = target.get();
    // The dying check matters when two blasts reach the same block: the later one finds it dying
    // and does nothing.
    if (live == nullptr || live->placementGeneration() != placement || live->blockIsDying ||
        !live->gameObject()->activeInHierarchy())
      return;
    action(*live);
  });
}

void BlockExplosions::shake() { notifications().postNotification("ShakeShake", ShakeParams{1.0f, 0.75f}); }

// Counts a block that is itself a boom block, so that one explosion setting off another adds to
// the chain.
void BlockExplosions::countChainExplosion(const BlockController& block) {
  if (BlockKinds::isBoomBlock(block.blockType)) BlockWorld::current().countChainExplosion();
}

void BlockExplosions::detonateBomb(BlockController& block, BlockTreasureType treasure) {
  BlockWorld& world = BlockWorld::current();
  notifications().postNotification("BombCrateWasExploded");
  world.countBombBlockDestroyed();
  // The centre is copied here because the hits below are worked out from the place of the bursting
  // block.
  const Vector3 at = block.transform()->position();
  Vector2 size;
  switch (treasure) {
    case BlockTreasureType::exploding_box:
      world.playParticleEvent("BLOCK_bomb_explosion_large", *block.transform());
      size = {kBombRadius, kBombRadius};
      notifications().postNotification("BoomBoxWasExploded");
      break;
    case BlockTreasureType::exploding_column:
      world.playParticleEvent("BLOCK_bomb_explosion_column", *block.transform());
      size = {0.0f, kLineLength};
      notifications().postNotification("BombDirectionCrateWasExploded");
      break;
    case BlockTreasureType::exploding_row:
      world.playParticleEvent("BLOCK_bomb_explosion_row", *block.transform());
      size = {kLineLength, 0.0f};
      notifications().postNotification("BombDirectionCrateWasExploded");
      break;
    default:
      return;
  }
  for (BlockController* hit : blocksInBox({at.x, at.y}, size, PlayfieldPhysics::kBlockMask, kMaxColliders)) {
    // This delay comes before the random one in bombDamage(), so a hit block blows up between
    // 0.075 and 0.325 seconds after the treasure. Passing false keeps these secondary blasts from
    // splashing their neighbours.
    afterDelayOnSameBlock(*hit, kSecondaryDelay,
                          [](BlockController& target) { target.bombDamage(false, kSecondaryExplosion); });
  }
}

void BlockExplosions::bombDamage(BlockController& block, bool fromThrownBomb, const std::string& explosionKey) {
  // Tested when the blast is scheduled; the delayed action tests again that the block is alive and
  // in the same placement.
  if (block.unbreakable() || !block.blockIsSolidForExplosions()) return;
  afterDelayOnSameBlock(block, KuldraRandom::Range(0.0f, kMaxBlastDelay),
                        [fromThrownBomb, explosionKey](BlockController& target) {
                          BlockWorld& world = BlockWorld::current();
                          shake();
                          world.playParticleEvent(explosionKey, *target.transform());
                          target.wasDestroyedByExplosion = true;
                          // Kind and cell are read before the damage, since a block that loses all
                          // its hit points may not keep them.
                          const BlockType kind = target.blockType;
                          const BlockLayout* layout = target.layout();
                          const int column = world.columnFromWorldPosition(target.transform()->position());
                          const int row = layout != nullptr ? layout->rowInPlayfield : 0;
                          target.damage(target.currentHitPoints);
                          // A blast from a treasure ends here; the notice and the splash belong to
                          // thrown bombs.
                          if (!fromThrownBomb) return;
                          notifications().postNotification("BlockDestroyedByBomb", kind);
                          for (BlockController* neighbour : world.blocksAroundPosition(column, row))
                            neighbour->bombSplashDamage();
                        });
  countChainExplosion(block);
}

void BlockExplosions::bombSplashDamage(BlockController& block) {
  // A block already counting down ignores further splashes, otherwise two tweens would write its
  // hit points in turn.
  if (!block.blockIsSolid() || block.currentHitPoints <= 0 || block.isTakingSplashDamage || block.blockIsDying) return;
  const int from = block.currentHitPoints;
  const int target = splashTarget(from);
  block.isTakingSplashDamage = true;
  if (block.myBlockAnimator) block.myBlockAnimator->animateSplashDamage();
  const Ref<BlockController> self(&block);
  AnimationHelper::lerpMe(
      &block, kSplashSeconds,
      [self, from, target](float t) {
        // The cast drops the fraction: going from 10 to 7, the block shows 8 at t = 0.5, where the
        // exact value is 8.5.
        if (BlockController* b = self.get()) b->setHitPoints(static_cast<int>(from + (target - from) * t));
      },
      [self, target] {
        BlockController* b = self.get();
        if (b == nullptr) return;
        // Setting the target outright makes the result independent of the rounding in the last
        // step.
        b->setHitPoints(target);
        b->isTakingSplashDamage = false;
      });
  // The label flashes for as long as the countdown runs.
  if (BlockCountLabel* label = block.countLabel()) label->flash(kSplashFlash, kSplashSeconds);
}

// Unlike bombDamage() this acts at once and does not ask whether the block is solid.
void BlockExplosions::knockBlockDamage(BlockController& block) {
  if (block.unbreakable()) return;
  shake();
  BlockWorld::current().playParticleEvent("BLOCK_knockBlock_secondary", *block.transform());
  block.wasDestroyedByExplosion = true;
  block.damage(block.currentHitPoints);
  countChainExplosion(block);
}

}  // namespace carom
