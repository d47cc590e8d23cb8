/*
 * Copies the chosen reference's local values, which each object reads relative to its own parent.
 * If the target or the chosen reference is unset, the object stays as it is.
 */
#include "ui/layout/WidescreenPositioner.h"

#include "platform/core/Transform.h"
#include "ui/layout/ResolutionController.h"

namespace carom {

void WidescreenPositioner::applyLayout() {
  copyFrom(ResolutionController::isWideScreen ? widescreenPosition.get() : portraitPosition.get());
}

void WidescreenPositioner::copyFrom(const Transform* reference) {
  Transform* target = objectToPosition.get();
  if (!target || !reference) return;
  target->setLocalPosition(reference->localPosition());
  target->setLocalRotation(reference->localRotation());
  target->setLocalScale(reference->localScale());
}

}  // namespace carom
