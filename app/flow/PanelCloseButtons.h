#pragma once

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"

namespace carom {

// The screens whose close action the shared close button presses (the detail, success, continue,
// failure, out-of-hearts and buy screens) show that button while they are up, so a tap on it or the
// back key closes them. Most recipes build their screen when it first opens; this adds the button's
// control then, and at the start to the screens the interface scene built itself.
class PanelCloseButtons : public Component {
 protected:
  void awake() override;
  void start() override;

 private:
  NotificationSubscription panelCreated_;
};

}  // namespace carom
