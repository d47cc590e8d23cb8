/*
 * Replaces drawing, physics and animation with public fields and counters that a test reads back
 * through model(). A move takes two steps: a prepare call fixes its start and end, then advance()
 * places the block between them. ModelBlockTemplate creates the blocks, and resetBlock() clears a
 * block's kind, treasure, hit points and angles for its next use.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/random/KuldraRandom.h"
#include "levels/board/BlockTemplate.h"
#include "levels/board/PooledBlock.h"
#include "levels/kinds/BlockTreasure.h"

namespace carom::testing {

// A pooled block without a scene: plain data with the set-up rules the board relies on (treasure
// carriers, the hit-point clamp, one draw per random angle). Serves the board tests and benchmarks.
class ModelBlock : public PooledBlock {
 public:
  static constexpr std::int32_t kHitPointLimit = 500;

  void appearAtColumn(std::int32_t column, bool overrideAdvancedOnce, bool) override {
    rowInPlayfield = 0;
    columnSpawnedIn = column;
    hasAdvancedOnce = overrideAdvancedOnce;
    setBlockIsActive(true);
    shown = true;
  }
  void prepareAdvance(float spacing, Vector3) override {
    // Down is negative y: with spacing 2 and a multiplier of 3 the block ends 6 lower. A retreat
    // ignores the multiplier and goes up one spacing.
    prepareMove(-spacing * static_cast<float>(advanceMultiplier));
  }
  void prepareRetreat(float spacing, Vector3) override { prepareMove(spacing); }
  // Needs a prepare call first. Only y changes, and lerpValue is not clamped: 0 gives the start, 1
  // the end, and 1.5 overshoots by half the distance.
  void advance(float lerpValue) override { position.y = from.y + (to.y - from.y) * lerpValue; }
  void blockDidAdvance(std::int32_t) override { ++advances; }
  // The death callback is neither called nor kept; the test sees only whether one was passed.
  void advanceOntoPlayer(float advanceTime, std::function<void()> playerDeath) override {
    jumpTime = advanceTime;
    jumpCarriesDeath = static_cast<bool>(playerDeath);
    ++jumps;
  }

  BlockType currentType() const override { return type; }
  BlockType secondaryBlockType() const override { return secondary; }
  void setSecondaryBlockType(BlockType inner) override { secondary = inner; }
  void setBlockType(BlockType theType, BlockType secondaryType) override {
    type = theType;
    secondary = secondaryType;
  }
  BlockTreasureType treasure() const override { return myTreasure; }
  // A treasure with a carrier kind also replaces the block's type and clears its secondary type.
  // Without a carrier both stay as they were.
  void setTreasure(BlockTreasureType treasureType) override {
    myTreasure = treasureType;
    const BlockType carrier = BlockTreasure::blockForTreasure(treasureType);
    if (carrier != BlockType::none) setBlockType(carrier, BlockType::none);
  }
  // A fixed angle takes no draw, so it leaves the random sequence where it was. A draw of 3 gives
  // 270 degrees.
  void setBlockAngle(bool random, float newAngle, bool inner) override {
    const float chosen = random ? 90.0f * static_cast<float>(KuldraRandom::Range(0, 4)) : newAngle;
    (inner ? secondaryAngle : angle) = chosen;
  }
  // Turns the outer angle only and wraps at a full turn: 270 becomes 0.
  void moveToNextRotation() override { angle = std::fmod(angle + 90.0f, 360.0f); }
  std::int32_t currentHitPoints() const override { return hitPoints; }
  // Never stores less than 1 or more than the limit: 0 becomes 1 and 700 becomes 500. Only
  // resetBlock() puts the value back to 0.
  void setHitPoints(std::int32_t value) override { hitPoints = std::clamp(value, 1, kHitPointLimit); }
  void uncaptureBalls(bool, bool) override { ++releases; }
  void setToFall() override { falling = true; }
  // The counters for advances, jumps, releases and idles keep their totals across a reset, as do
  // position and visibility.
  void resetBlock() override {
    type = pooledType();
    secondary = BlockType::none;
    myTreasure = BlockTreasureType::none;
    hitPoints = 0;
    angle = 0;
    secondaryAngle = 0;
    advanceMultiplier = 1;
    falling = false;
    ++resets;
  }

  bool objectActive() const override { return shown; }
  void setObjectActive(bool active) override { shown = active; }
  void showDisplayCountLabelIfRelevant(bool doShow) override { labelShown = doShow; }
  Vector3 worldPosition() const override { return position; }
  void setWorldPosition(Vector3 at) override { position = at; }
  // Remembers one earlier layer only: after setting 4 and then 5, a revert gives 4, not the
  // initial 9.
  void setColliderLayer(int layer) override {
    oldLayer = colliderLayer;
    colliderLayer = layer;
  }
  void revertColliderLayer() override { colliderLayer = oldLayer; }
  void setVisualScale(Vector3 scale) override { visualScale = scale; }
  void animateSolidBlockIdles() override { ++idles; }

  BlockType type = BlockType::none;
  BlockType secondary = BlockType::none;
  BlockTreasureType myTreasure = BlockTreasureType::none;
  std::int32_t hitPoints = 0;
  float angle = 0;
  float secondaryAngle = 0;
  bool shown = false;
  bool labelShown = false;
  Vector3 position;
  int resets = 0;
  int advances = 0;
  int releases = 0;
  bool falling = false;
  int jumps = 0;
  int colliderLayer = 9;
  int oldLayer = 9;
  Vector3 visualScale;
  int idles = 0;
  float jumpTime = 0;
  bool jumpCarriesDeath = false;

 private:
  void prepareMove(float dy) {
    // Takes the position at the time of the call, so moving the block between prepare and
    // advance() does not shift the path's y.
    from = position;
    to = Vector3(position.x, position.y + dy, position.z);
  }
  Vector3 from;
  Vector3 to;
};

// Builds model blocks for the kinds it accepts (every kind unless told otherwise).
class ModelBlockTemplate : public BlockTemplate {
 public:
  explicit ModelBlockTemplate(std::function<bool(BlockType)> accepts = nullptr,
                              std::optional<BlockType> delegate = BlockType::square)
      : accepts_(std::move(accepts)), delegate_(delegate) {}

  bool supportsType(BlockType theType) const override { return !accepts_ || accepts_(theType); }
  std::optional<BlockType> collisionDelegateType() const override { return delegate_; }
  // The requested kind is not applied here: the new block's type is none until it is set or reset.
  std::unique_ptr<PooledBlock> instantiate(BlockType, const std::string&, Vector3 at) const override {
    auto block = std::make_unique<ModelBlock>();
    block->position = at;
    return block;
  }

 private:
  std::function<bool(BlockType)> accepts_;
  std::optional<BlockType> delegate_;
};

// The cast is unchecked, so the block must really be a ModelBlock, as those from
// ModelBlockTemplate are, and not null.
inline ModelBlock& model(PooledBlock* block) { return *static_cast<ModelBlock*>(block); }

}  // namespace carom::testing
