#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "levels/kinds/BlockTreasureType.h"
#include "platform/core/Vector.h"

namespace carom {

class BlockController;
class GameObject;

// Damage a block takes from explosions and missiles rather than from balls: the exploding
// treasures, the thrown bomb's blast and its splash, the final clear and the missile hits. Delayed
// damage is kept only while the block is still the one it was aimed at: a block that died, went
// back to its pool or was placed anew in the meantime is left alone.
class BlockExplosions {
 public:
  static constexpr float kBombRadius = 2.8f;
  static constexpr float kLineLength = 12.0f;
  static constexpr int kMaxColliders = 9;
  static constexpr float kSecondaryDelay = 0.075f;
  static constexpr float kMaxBlastDelay = 0.25f;
  static constexpr float kSplashSeconds = 1.5f;
  static constexpr float kSplashFactor = 0.7f;
  static constexpr const char* kSecondaryExplosion = "BLOCK_bomb_explosion_secondary";

  // The exploding treasures blow up the blocks in their box; any other treasure finds nothing.
  static void detonateBomb(BlockController& block, BlockTreasureType treasure);
  static void bombDamage(BlockController& block, bool fromThrownBomb, const std::string& explosionKey);
  static void bombSplashDamage(BlockController& block);
  static void knockBlockDamage(BlockController& block);
  // The nearest ancestor of the object (not the object itself) that carries a block controller.
  static BlockController* findBlockController(const GameObject* object);
  // Each block whose colliders meet the box, once, in the order found; at most mostColliders are looked at.
  static std::vector<BlockController*> blocksInBox(Vector2 centre, Vector2 size, std::uint32_t layerMask,
                                                   std::size_t mostColliders);
  // What a splash leaves of the hit points.
  static int splashTarget(int hitPoints);

 private:
  // Runs the action after the delay if the block is still alive in the same placement.
  static void afterDelayOnSameBlock(BlockController& block, float delay, std::function<void(BlockController&)> action);
  static void shake();
  static void countChainExplosion(const BlockController& block);
};

}  // namespace carom
