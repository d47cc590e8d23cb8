#pragma once

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "playfield/aim/AutotestDragInfo.h"
#include "playfield/balls/BallLauncher.h"

namespace carom {

class BallPathNode;

// The aim path preview the launcher drives: shows, hides and recomputes the chain of path
// segments from its root, which hangs under the launcher and turns with it, and follows the
// bounce-vision mode ("ArrowModeDidChange").
class DottedArrowPointer : public Component, public AimPreview {
 public:
  // Scene data.
  Ref<GameObject> pointerNode;  // hidden when the pointer wakes
  Ref<BallPathNode> megascopeRootNode;
  Ref<BallLauncher> launcher;
  // Settings.
  float maxArrowDistance = 3.0f;  // handed down the chain; the drawing is not limited by it
  float ballRadiusForBounceCalculation = 0.35f;

  void showArrow() override;
  void hideArrow() override;
  void calculateArrow() override;
  void initializeLaunchAngle() override;
  void setArrowMode();
  // The shot the preview shows now, for the test bot.
  AutotestDragInfo dragInfoForShot();

 protected:
  void awake() override;

 private:
  NotificationSubscription arrowModeChanged_;
};

}  // namespace carom
