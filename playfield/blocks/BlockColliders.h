#pragma once

#include "levels/kinds/BlockType.h"
#include "playfield/physics/PlayfieldPhysics.h"

namespace carom {

class GameObject;

class BlockColliders {
 public:
  // Builds the kind's collider from the playfield's physics table on the block's collider object
  // (replacing any it had), with a contact relay on each part; armour parts are children that take
  // no ball damage and stand proud of the faces they clad.
  static void build(GameObject& colliderObject, BlockType type);
};

}  // namespace carom
