#pragma once

#include "playfield/blocks/BlockType.h"

namespace carom {

class GameObject;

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

class BlockColliders {
 public:
  static BlockColliderShape shapeFor(BlockType type);
  // Builds the kind's colliders on the block's collider object (replacing any it had), with a
  // contact relay on each part; armour parts are children that take no ball damage.
  static void build(GameObject& colliderObject, BlockType type);
};

}  // namespace carom
