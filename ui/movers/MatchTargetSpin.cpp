/*
 * Copies the target's local angle on each update; without a target the object keeps its own.
 */
#include "ui/movers/MatchTargetSpin.h"

#include "platform/core/Transform.h"

namespace carom {

void MatchTargetSpin::update() {
  if (const Transform* target = targetTransform.get()) transform()->setLocalRotation(target->localRotation());
}

}  // namespace carom
