#pragma once

#include "levels/kinds/BlockType.h"

namespace carom {

class GameObject;

// Puts the collision behaviour that fits a block kind on the block's collider object: the shell,
// the arrow, the randomizer, the capturing blob, the sinkhole's entrance and exit, or the plain
// behaviour for every other kind. The block wires the behaviour to itself with
// CollisionDelegate::Setup. An object that already carries a behaviour keeps it.
void attachCollisionBehaviour(GameObject& colliderObject, BlockType type);

}  // namespace carom
