/*
 * Works out an orthographic size from the screen's pixel size and writes it to the camera on the
 * same object. The last size handled is remembered, so the per-frame check costs two comparisons
 * until the screen changes.
 */
#include "playfield/camera/CameraAdjuster.h"

#include <algorithm>
#include <cmath>

#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace carom {

float CameraAdjuster::orthographicSizeFor(int screenWidth, int screenHeight) const {
  if (screenWidth <= 0 || screenHeight <= 0) return wideScreenOrthoSize;
  const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
  if (aspect > 1.0f) return wideScreenOrthoSize;
  // The orthographic size is half the visible height. At 1080 by 1920 the aspect is 0.5625, so 18
  // units across need 32 up, giving 16; at 1080 by 2340 the half-height of 19.5 rounds up to 20,
  // which shows slightly more than the required width.
  return std::ceil(std::max(portraitWidth / aspect, minimumHeight) * 0.5f);
}

void CameraAdjuster::start() {
  adjust();
  if (!resolutionChanged_.active()) {
    resolutionChanged_ = NotificationServer::instance().subscribe(
        gameObject(), "ScreenResolutionChanged", NotificationServer::SimpleAction([this] { adjust(); }));
  }
}

// The window can change size at any time (a resize, fullscreen); nothing need tell us.
void CameraAdjuster::update() {
  if (Screen::width() != adjustedWidth_ || Screen::height() != adjustedHeight_) adjust();
}

void CameraAdjuster::adjust() {
  if (!myCam_) myCam_ = Ref<Camera>(gameObject()->getComponent<Camera>());
  Camera* eye = myCam_.get();
  // Leaving before the size is recorded makes update() try again each frame until a camera is
  // found.
  if (eye == nullptr) return;
  adjustedWidth_ = Screen::width();
  adjustedHeight_ = Screen::height();
  eye->orthographicSize = orthographicSizeFor(adjustedWidth_, adjustedHeight_);
}

}  // namespace carom
