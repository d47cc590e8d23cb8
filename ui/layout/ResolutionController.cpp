/*
 * Turns the screen's pixel size into static shape flags that layout components read. Booting sets
 * them once; after that, update polls the width and recomputes when it changes. Both paths refresh
 * the flags before posting the notification, because subscribers read them inside their handlers.
 */
#include "ui/layout/ResolutionController.h"

#include <algorithm>
#include <cmath>

#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/device/ScreenOrientation.h"
#include "platform/render/Screen.h"

namespace carom {

void ResolutionController::bootstrap(BootCompletion completion) {
  // Without a root set in the scene: the interface canvas, the one with the scaler.
  if (!canvasRect) {
    const CanvasScaler* root = findObjectOfType<CanvasScaler>();
    canvasRect = Ref<RectTransform>(root ? root->gameObject()->getComponent<RectTransform>() : nullptr);
  }
  screenWidth = static_cast<float>(Screen::width());
  didBoot = true;
  updateScaler(Screen::width(), Screen::height());
  NotificationServer::instance().postNotification(kScreenResolutionChanged);
  completion();
}

// The tolerance grows with the values: near 1080 it is about 0.001, so a one-pixel change counts
// as different.
bool ResolutionController::approximately(float a, float b) {
  return std::fabs(a - b) <= std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-12f);
}

// Looked up on first use and then kept; a root that has no scaler yields null, without a scene
// search.
CanvasScaler* ResolutionController::scaler() {
  if (!scaler_) {
    const RectTransform* root = canvasRect.get();
    scaler_ = Ref<CanvasScaler>(root ? root->gameObject()->getComponent<CanvasScaler>()
                                     : findObjectOfType<CanvasScaler>());
  }
  return scaler_.get();
}

void ResolutionController::updateScaler(int width, int height) {
  // 1080x2400 gives 0.45, super thin; 1080x1920 gives exactly 0.5625, which is not. Landscape
  // 2400x1080 is inverted to 0.45, and a height of zero counts as square.
  float ratio = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  if (ratio > 1.0f) {
    ratio = 1.0f / ratio;
    const Orientation orientation = ScreenOrientation::current();
    if (orientation == Orientation::LandscapeLeft || orientation == Orientation::LandscapeRight) {
      ScreenOrientation::set(Orientation::Portrait);
    }
  }
  if (CanvasScaler* canvasScaler = scaler()) canvasScaler->matchWidthOrHeight = 0.0f;
  // Cleared for every shape, so components that read it take their portrait layouts.
  isWideScreen = false;
  isSuperThin = ratio < kSuperThinRatio;
}

void ResolutionController::update() {
  if (!didBoot) return;
  const float width = static_cast<float>(Screen::width());
  if (approximately(width, screenWidth)) return;
  screenWidth = width;
  updateScaler(Screen::width(), Screen::height());
  NotificationServer::instance().postNotification(kScreenResolutionChanged);
}

}  // namespace carom
