#pragma once

#include <vector>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace carom {

class GameObject;

// The colour behind the playfield of a painting level: every painting block destroyed fills it a
// sixteenth more, rising from the start height to the end height; a level reset empties it.
class PlayfieldPaintingOverlay : public Component {
 public:
  static constexpr float kFillPerBlock = 0.0625f;

  Ref<GameObject> overlay;
  float yPositionStart = 0.0f;
  float yPostionEnd = 0.0f;
  float easingTime = 1.0f;

  float paintBlockCount = 0.0f;
  Vector3 overlayTarget;
  Vector3 easeVelocity;

  void fillOverlay();
  void resetOverlay();
  void updateOverlayTarget(float yPosition);

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  // While enabled.
  std::vector<NotificationSubscription> observers_;
};

}  // namespace carom
