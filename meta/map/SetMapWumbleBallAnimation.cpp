/*
 * Hands its flag to the animator, writing false as well as true, so re-enabling also clears an
 * earlier setting.
 */
#include "meta/map/SetMapWumbleBallAnimation.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace carom {

void SetMapWumbleBallAnimation::onEnable() {
  if (!mapWumbleBallAnimator) mapWumbleBallAnimator = Ref<Animator>(gameObject()->getComponent<Animator>());
  if (Animator* animator = mapWumbleBallAnimator.get()) animator->setBool("superWumbleBall", superWumbleBall);
}

}  // namespace carom
