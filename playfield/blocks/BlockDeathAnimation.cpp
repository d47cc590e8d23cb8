/*
 * Shrinks a block's visuals with a tween and reports when that is done; playForward() always
 * starts by rewinding.
 */
#include "playfield/blocks/BlockDeathAnimation.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace carom {

Transform* BlockDeathAnimation::shrinking() const { return target ? target.get() : transform(); }

void BlockDeathAnimation::playForward(std::function<void()> completion) {
  rewind();
  playing_ = true;
  Ref<BlockDeathAnimation> self(this);
  tween_ = AnimationHelper::lerpMe(
      this, duration,
      [self](float t) {
        if (BlockDeathAnimation* anim = self.get()) {
          // A t above 1 would give a negative scale and mirror the visuals.
          const float s = std::max(0.0f, 1.0f - t);
          anim->shrinking()->setLocalScale({s, s, 1.0f});
        }
      },
      [self, completion = std::move(completion)] {
        // The flag is cleared before the completion runs, so code called from it already sees
        // isPlaying() as false.
        if (BlockDeathAnimation* anim = self.get()) anim->playing_ = false;
        if (completion) completion();
      });
}

void BlockDeathAnimation::rewind() {
  if (tween_) stopRoutine(*tween_);
  tween_.reset();
  playing_ = false;
  shrinking()->setLocalScale({1.0f, 1.0f, 1.0f});
}

}  // namespace carom
