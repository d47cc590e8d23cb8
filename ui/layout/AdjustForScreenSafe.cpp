/*
 * Turns the device's safe-area insets into offsets for the element's four edges. The offsets are
 * worked out anew from the insets and set outright, so repeated calls do not add up.
 */
#include "ui/layout/AdjustForScreenSafe.h"

#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "ui/layout/ScreenSafeController.h"
#include "ui/panels/MenuController.h"

namespace carom {

void AdjustForScreenSafe::applyLayout() {
  if (!myRect) myRect = Ref<RectTransform>(gameObject()->getComponent<RectTransform>());
  const auto* safeArea = gameObject()->getComponentInParent<ScreenSafeController>();
  if (!safeArea) safeArea = findObjectOfType<ScreenSafeController>();
  if (safeArea) screenPercentage = safeArea->scale;
  // Reset before the scale is read below, so a scale left from earlier cannot distort the offsets.
  transform()->setLocalScale(Vector3::one());
  RectTransform* rect = myRect.get();
  if (!rect) return;
  const float sign = adhereToScreenSpace ? -1.0f : 1.0f;
  MenuController* menu = MenuController::instance();
  const float vertical = menu ? menu->verticalScaleFactor() : 1.0f;
  const Vector3 local = transform()->localScale();
  // Always the device's own insets, also while a notch is simulated.
  const SafeAreaInsets insets = ScreenSafeController::deviceInsets();
  // With a left inset of 100 and scale 1, adhereToScreenSpace gives 100 / -2 = -50, which moves
  // the edge 50 outwards; without it the result is 50 inwards.
  const float left = insets.left / (2.0f * sign * local.x);
  const float right = insets.right / (2.0f * sign * local.x);
  const float top = insets.top / (2.0f * vertical * sign * local.y);
  const float bottom = insets.bottom / (2.0f * vertical * sign * local.y);
  rect->setOffsetMin({left, bottom});
  // The upper right offsets count outwards, so the signs are turned to make a positive inset move
  // these edges inwards too.
  rect->setOffsetMax({-right, -top});
}

}  // namespace carom
