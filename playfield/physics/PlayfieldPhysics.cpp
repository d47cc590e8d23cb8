/*
 * Maps each block kind to its collider description and fills in the layer names and collision
 * matrix. The two belong together: the layer chosen for a kind decides what it meets in the matrix
 * and whether the aim preview's cast mask sees it.
 */
#include "playfield/physics/PlayfieldPhysics.h"

#include "platform/physics/PhysicsLayers.h"

namespace carom {

namespace {

using Shape = BlockColliderShape::Shape;

}  // namespace

BlockColliderShape PlayfieldPhysics::blockCollider(BlockType type) {
  switch (type) {
    case BlockType::giftCrate:
    case BlockType::ballCrate:
    case BlockType::goldBallCrate:
    case BlockType::gem:
    case BlockType::randomizer:
    case BlockType::plusOnePowerup:
    case BlockType::direction:
      // This layer is not in kCircleCastMask, so the aim path runs on through these kinds.
      return {Shape::box, true, kPassThroughLayer, 0};
    case BlockType::sinkHole:
      // Also a trigger, but its layer is in kCircleCastMask, so the aim path does meet an open
      // sinkhole.
      return {Shape::circle, true, kSinkholeOpenLayer, 0};
    // Balls fly on through an exit, so the aim path must not stop at it.
    case BlockType::sinkHoleExit:
      return {Shape::circle, true, kPassThroughLayer, 0};
    case BlockType::angle:
    case BlockType::angleEdge:
      return {Shape::triangle, false, kBlockLayer, 0};
    case BlockType::angleSmall:
      return {Shape::smallTriangle, false, kBlockLayer, 0};
    case BlockType::armouredAngle:
      return {Shape::triangle, false, kBlockLayer, 1};
    case BlockType::diamond:
      return {Shape::diamond, false, kBlockLayer, 0};
    case BlockType::boulder:
    case BlockType::boulderRolling:
      return {Shape::circle, false, kBlockLayer, 0};
    case BlockType::armouredSquareOneSide:
      return {Shape::box, false, kBlockLayer, 1};
    case BlockType::armouredSquareTwoSides:
      return {Shape::box, false, kBlockLayer, 2};
    case BlockType::unbreakable:
      return {Shape::box, false, kBlockLayer, 4};
    default:
      // A kind without a case of its own becomes a solid, unarmoured box, so a new pickup or
      // marker must be listed above.
      return {Shape::box, false, kBlockLayer, 0};
  }
}

void PlayfieldPhysics::applyLayers(PhysicsLayers& layers) {
  layers.setName(kDefaultLayer, "Default");
  layers.setName(kBallLayer, "Ball");
  layers.setName(kBlockLayer, "Block");
  layers.setName(kWallLayer, "Wall");
  layers.setName(kLowerEdgeLayer, "LowerEdge");
  layers.setName(kPassThroughLayer, "PassThrough");
  layers.setName(kCapturedBallLayer, "CapturedBall");
  layers.setName(kTreasureLayer, "Treasure");
  layers.setName(kSinkholeOpenLayer, "SinkholeOpen");
  layers.setName(kSinkholeClosedLayer, "SinkholeClosed");
  layers.setName(kFallingBlockLayer, "FallingBlock");
  layers.setName(kInsertingBlockLayer, "InsertingBlock");

  // Only the pairs written from here on are changed; the others keep what the matrix already held.
  layers.setCollides(kBallLayer, kBallLayer, false);
  for (int only : {kCapturedBallLayer, kTreasureLayer}) {
    // Writes the whole row, the layer itself included: captured balls pass through one another,
    // walls and blocks, and meet layer 11 alone.
    for (int layer = 0; layer < PhysicsLayers::kCount; ++layer)
      layers.setCollides(only, layer, layer == kLowerEdgeLayer);
  }
  for (int none : {kFallingBlockLayer, kInsertingBlockLayer}) {
    for (int layer = 0; layer < PhysicsLayers::kCount; ++layer) layers.setCollides(none, layer, false);
  }
}

}  // namespace carom
