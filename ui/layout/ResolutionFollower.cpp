/*
 * Subscribes first and then applies the layout once itself, so a component is placed without
 * waiting for the next notification.
 */
#include "ui/layout/ResolutionFollower.h"

#include "engine/notifications/NotificationServer.h"
#include "ui/layout/ResolutionController.h"

namespace carom {

void ResolutionFollower::start() {
  resolutionChanged_ = NotificationServer::instance().subscribe(gameObject(), ResolutionController::kScreenResolutionChanged,
                                                                [this] { applyLayout(); });
  applyLayout();
}

}  // namespace carom
