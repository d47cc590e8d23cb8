#pragma once

#include "platform/core/Ref.h"
#include "playfield/balls/CollisionDelegate.h"

namespace carom {

// A sinkhole's exit: balls pass it like any plain block part. It knows its entrance, so that
// smashing the exit can make the entrance vanish too.
class SinkholeExitCollisionDelegate : public CollisionDelegate {
 public:
  Ref<BlockController> entranceBlock;

  // The entrance vanishes back to its pool, which takes this exit with it.
  void destroyEntrance();
};

}  // namespace carom
