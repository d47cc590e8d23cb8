/*
 * Reapplies the state on each call, overriding changes made in between.
 */
#include "ui/animation/SimpleAnimationOnOff.h"

namespace carom {

void SimpleAnimationOnOff::moveToTime(float /*time*/) {
  if (GameObject* object = targetObject.get()) object->setActive(state);
}

}  // namespace carom
