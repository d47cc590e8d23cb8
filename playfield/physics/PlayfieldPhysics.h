#pragma once

#include <cstdint>

#include "levels/board/BoardLayers.h"
#include "levels/kinds/BlockType.h"

namespace carom {

class PhysicsLayers;

// How a block kind meets a ball: its shape, whether balls pass through it (a trigger), its layer,
// and the armoured sides that take no damage from balls.
struct BlockColliderShape {
  enum class Shape { box, triangle, smallTriangle, diamond, circle };
  Shape shape = Shape::box;
  bool trigger = false;
  int layer = 0;
  // Sides clad in armour, counted from the top, clockwise (unbreakable is clad all round).
  int armouredSides = 0;
};

// The playfield's physics constants in one table: world settings, the ball, the walls, the
// layers and what collides with what. Values the playfield fixes later belong here too.
struct PlayfieldPhysics {
  static constexpr float kGravityX = 0.0f;
  static constexpr float kGravityY = -9.81f;
  static constexpr float kFixedStep = 0.02f;

  static constexpr float kBallRadius = 0.35f;
  static constexpr float kBallBounciness = 1.0f;
  static constexpr float kBallFriction = 0.0f;

  static constexpr int kColumns = 7;
  static constexpr float kColumnWidth = 2.55f;
  static constexpr float kWallX = 8.925f;  // kColumns * kColumnWidth / 2, inner faces at +-kWallX

  // Block colliders. Solid faces leave a thin gap between neighbours; pickups and markers are
  // smaller triggers so a ball grazing the cell edge passes by.
  static constexpr float kBlockColliderSize = 2.45f;
  static constexpr float kPickupTriggerSize = 1.6f;
  static constexpr float kSinkholeTriggerRadius = 0.9f;
  static constexpr float kBoulderRadius = 1.2f;
  static constexpr float kArmourThickness = 0.3f;
  // Armour stands this far proud of the face it clads (inside the gap to the next cell), so a ball
  // striking it never touches the damageable collider behind.
  static constexpr float kArmourProud = 0.04f;

  // Layers.
  static constexpr int kDefaultLayer = 0;
  static constexpr int kBallLayer = 8;
  static constexpr int kBlockLayer = BoardLayers::kBlockLayer;  // the block collider's own layer
  static constexpr int kWallLayer = 10;
  static constexpr int kLowerEdgeLayer = 11;
  static constexpr int kPassThroughLayer = BoardLayers::kPassThroughLayer;   // triggers balls fly through
  static constexpr int kCapturedBallLayer = 13;  // a released ball falling to the lower edge
  static constexpr int kTreasureLayer = 14;
  static constexpr int kSinkholeOpenLayer = BoardLayers::kSinkholeOpenLayer;
  static constexpr int kSinkholeClosedLayer = BoardLayers::kSinkholeClosedLayer;
  static constexpr int kFallingBlockLayer = 17;
  static constexpr int kInsertingBlockLayer = BoardLayers::kInsertingBlockLayer;  // a block flying into its cell

  // What the aim preview's circle cast can meet.
  static constexpr std::uint32_t kCircleCastMask =
      layerBit(kBlockLayer) | layerBit(kWallLayer) | layerBit(kLowerEdgeLayer) | layerBit(kSinkholeOpenLayer);
  // The blocks, for box queries (cells, bombs, sliders, explosions).
  static constexpr std::uint32_t kBlockMask = BoardLayers::kBlockMask;

  // The collider of each block kind: collect-on-contact kinds, markers and sinkholes are triggers;
  // the rest are solid, and the armoured kinds wear plates.
  static BlockColliderShape blockCollider(BlockType type);

  // Names the layers and sets the matrix: balls ignore balls; captured balls and treasures meet
  // only the lower edge; falling and inserting blocks meet nothing.
  static void applyLayers(PhysicsLayers& layers);
};

}  // namespace carom
