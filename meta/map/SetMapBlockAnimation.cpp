/*
 * Passes its flag to an animator, first looking one up on its own object if none was assigned.
 */
#include "meta/map/SetMapBlockAnimation.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace carom {

void SetMapBlockAnimation::onEnable() {
  if (!mapAnimator) mapAnimator = Ref<Animator>(gameObject()->getComponent<Animator>());
  if (Animator* animator = mapAnimator.get()) animator->setBool("vikingBlock", vikingBlock);
}

}  // namespace carom
