/*
 * Here targetTransform leads and followTransform is the one moved; if either is missing, nothing
 * happens.
 */
#include "ui/animation/SimpleAnimationFollowPosition.h"

namespace carom {

void SimpleAnimationFollowPosition::moveToTime(float /*time*/) {
  Transform* follower = followTransform.get();
  Transform* target = targetTransform.get();
  if (follower != nullptr && target != nullptr) follower->setPosition(target->position());
}

}  // namespace carom
