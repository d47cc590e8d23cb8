#pragma once

namespace carom {

class CollisionDelegate;
class GameObject;

// The sinkhole parts of a block's collider object: the entrance's behaviour with its open and
// closed art and the line to its exit, or the exit's behaviour.
struct SinkholeTemplate {
  static constexpr const char* kClosedArt = "block_sinkhole_closed";
  static constexpr int kLineOrder = 25;

  static CollisionDelegate* addEntrance(GameObject& colliderObject);
  static CollisionDelegate* addExit(GameObject& colliderObject);
};

}  // namespace carom
