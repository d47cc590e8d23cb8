#pragma once

#include <functional>

#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Transform;

// A block's death: its visuals shrink to nothing over `duration` seconds of game time, then the
// completion runs. Rewinding restores the scale for the pool.
class BlockDeathAnimation : public Component {
 public:
  float duration = 0.25f;
  Ref<Transform> target;  // the object it shrinks; its own when empty

  void playForward(std::function<void()> completion);
  void rewind();
  bool isPlaying() const { return playing_; }

 private:
  Transform* shrinking() const;

  AnimationHelper::Handle tween_;
  bool playing_ = false;
};

}  // namespace carom
