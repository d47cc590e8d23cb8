#pragma once

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"

namespace carom {

// A scene component that lays itself out when it starts and again on every
// "ScreenResolutionChanged", until it is destroyed.
class ResolutionFollower : public Component {
 protected:
  virtual void applyLayout() = 0;
  void start() override;

 private:
  NotificationSubscription resolutionChanged_;
};

}  // namespace carom
