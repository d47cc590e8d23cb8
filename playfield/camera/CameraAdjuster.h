#pragma once

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Camera;

// Sizes the gameplay camera's view to the screen's shape: portrait screens see at least
// `portraitWidth` units across and `minimumHeight` up, in whole half-heights; landscape screens a
// fixed size. Follows the screen whenever its size changes (and on "ScreenResolutionChanged").
class CameraAdjuster : public Component {
 public:
  float portraitWidth = 18.0f;
  float minimumHeight = 16.0f;
  float wideScreenOrthoSize = 13.0f;

  // The orthographic size for a screen of that many pixels.
  float orthographicSizeFor(int screenWidth, int screenHeight) const;
  void adjust();

 protected:
  void start() override;
  void update() override;

 private:
  Ref<Camera> myCam_;
  int adjustedWidth_ = 0;
  int adjustedHeight_ = 0;
  NotificationSubscription resolutionChanged_;
};

}  // namespace carom
