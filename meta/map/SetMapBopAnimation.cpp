/*
 * Sets one animator parameter per enable, slow winning over fast when both flags are set.
 */
#include "meta/map/SetMapBopAnimation.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlatformRandom.h"

namespace carom {

void SetMapBopAnimation::onEnable() {
  if (!mapAnimator) mapAnimator = Ref<Animator>(gameObject()->getComponent<Animator>());
  Animator* animator = mapAnimator.get();
  if (animator == nullptr) return;
  if (slowBop) {
    animator->setBool("slowBop", true);
  } else if (fastBop) {
    animator->setBool("fastBop", true);
  } else {
    const float draw = random ? random() : PlatformRandom::value();
    // A draw of 0.49 fires the first trigger, while 0.5 already fires the offset one.
    animator->setTrigger(draw < 0.5f ? "startBop" : "startOffsetBop");
  }
}

}  // namespace carom
