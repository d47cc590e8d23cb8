/*
 * Converts the safe area into edge insets and writes them as rectangle offsets. awake finds the
 * rectangle, start subscribes and fits once, and later resolution changes run the same fit. The
 * simulated notch is a static switch, so it also changes what SetSafeArea does for other callers.
 */
#include "ui/layout/ScreenSafeController.h"

#include <cmath>

#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "ui/layout/ResolutionController.h"

namespace carom {

SafeAreaInsets ScreenSafeController::deviceInsets() {
  const ScreenRect safe = Screen::safeArea();
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  // y counts from the bottom: on a 2532-high screen, a safe area at y 102 with height 2298 leaves
  // 2532 - 102 - 2298 = 132 at the top and 102 at the bottom.
  return {std::trunc(safe.x), std::trunc(width - safe.x - safe.width), std::trunc(height - safe.y - safe.height),
          std::trunc(safe.y)};
}

namespace {

SafeAreaInsets fakeNotchInsets() {
  const bool landscape = Screen::width() > Screen::height();
  const float side = landscape ? ScreenSafeController::kFakeNotchInset : 0.0f;
  const float top = landscape ? 0.0f : ScreenSafeController::kFakeNotchInset;
  return {side, side, top, ScreenSafeController::kFakeHomeBarInset};
}

}  // namespace

void ScreenSafeController::awake() {
  if (!myRect) myRect = Ref<RectTransform>(gameObject()->getComponent<RectTransform>());
}

void ScreenSafeController::start() {
  resolutionChanged_ = NotificationServer::instance().subscribe(gameObject(), ResolutionController::kScreenResolutionChanged,
                                                                [this] { fit(); });
  fit();
}

void ScreenSafeController::fit() {
  scale = 1.0f;
  transform()->setLocalScale(Vector3::one());
  if (RectTransform* rect = myRect.get()) SetSafeArea(*rect, false);
}

void ScreenSafeController::SetSafeArea(RectTransform& rectangle, bool invert) {
  const SafeAreaInsets insets = editorFakeIphoneX ? fakeNotchInsets() : deviceInsets();
  const float sign = invert ? -1.0f : 1.0f;
  // Offsets are positive towards the upper right, so the two corners need opposite signs: a bottom
  // inset of 102 gives +102, a top inset of 132 gives -132, and invert flips both.
  rectangle.setOffsetMin({sign * insets.left, sign * insets.bottom});
  rectangle.setOffsetMax({-sign * insets.right, -sign * insets.top});
}

void ScreenSafeController::forceiPhoneX() {
  transform()->setLocalScale(Vector3::one());
  // Must precede SetSafeArea, which reads it; other controllers pick it up at their next fit.
  editorFakeIphoneX = true;
  if (RectTransform* rect = myRect.get()) SetSafeArea(*rect, false);
}

}  // namespace carom
