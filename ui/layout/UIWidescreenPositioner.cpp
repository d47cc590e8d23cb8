#include "ui/layout/UIWidescreenPositioner.h"

#include "platform/core/Transform.h"
#include "ui/layout/ResolutionController.h"

namespace carom {

void UIWidescreenPositioner::applyLayout() {
  copyFrom(ResolutionController::isWideScreen ? widescreenPosition.get() : portraitPosition.get());
}

void UIWidescreenPositioner::copyFrom(const RectTransform* reference) {
  RectTransform* target = objectToPosition.get();
  if (!target || !reference) return;
  target->anchorMin = reference->anchorMin;
  target->anchorMax = reference->anchorMax;
  // The anchored position is the local position's x and y; z comes along with it.
  target->transform()->setLocalPosition(reference->transform()->localPosition());
}

}  // namespace carom
