#pragma once

#include "engine/notifications/NotificationSubscription.h"
#include "platform/canvas/Image.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

// An image that shows the selected ball pattern (its hit graphic when asked) and follows every
// selection while enabled.
class WumbleBallUIElement : public Component {
 public:
  // The image; the one on this object when unset.
  Ref<Image> wumbleBall;
  bool isShowingHitWumbleGraphic = false;

  void updateDisplay();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  NotificationSubscription selected_;
};

}  // namespace carom
