#pragma once

namespace carom {

class StarChestDisplay;
class Transform;

// The star chest gauge the map screen shows in its star chest slot: the chest, the gauge with its
// "0/20" count, the collect button of the full state and the three stars that fly in after a level.
class StarChestTemplate {
 public:
  static StarChestDisplay* build(Transform* slot);
};

}  // namespace carom
