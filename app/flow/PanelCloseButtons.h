#pragma once

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"

namespace carom {

// The screens whose close action the shared close button presses (the detail, success, continue
// and failure screens) show that button while they are up, so a tap on it or the back key closes
// them. Their recipes build them when they first open; this adds the button's control then.
class PanelCloseButtons : public Component {
 protected:
  void awake() override;

 private:
  NotificationSubscription panelCreated_;
};

}  // namespace carom
