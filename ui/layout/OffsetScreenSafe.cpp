/*
 * Uses its own object's rectangle when none is set, then applies the safe-area offsets inverted: a
 * top inset of 132 becomes a top offset of +132, pushing that edge outwards.
 */
#include "ui/layout/OffsetScreenSafe.h"

#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "ui/layout/ScreenSafeController.h"

namespace carom {

void OffsetScreenSafe::start() {
  if (!myRect) myRect = Ref<RectTransform>(gameObject()->getComponent<RectTransform>());
  // A controller on an ancestor wins over one found elsewhere in the scene.
  const auto* safeArea = gameObject()->getComponentInParent<ScreenSafeController>();
  if (!safeArea) safeArea = findObjectOfType<ScreenSafeController>();
  if (safeArea) screenPercentage = safeArea->scale;
  if (RectTransform* rect = myRect.get()) ScreenSafeController::SetSafeArea(*rect, true);
}

}  // namespace carom
