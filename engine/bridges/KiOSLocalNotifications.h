#pragma once

#include "platform/core/Component.h"

namespace carom {

// The app icon badge of Apple platforms; this build has none to clear.
class KiOSLocalNotifications : public Component {
 public:
  static void resetLocalNotificationBadge();
};

}  // namespace carom
