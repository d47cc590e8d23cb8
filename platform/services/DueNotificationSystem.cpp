#include "platform/services/DueNotificationSystem.h"

#include <chrono>

#include "platform/services/DesktopNotifier.h"
#include "platform/services/LocalNotificationService.h"

namespace carom {

DueNotificationSystem::DueNotificationSystem(std::unique_ptr<DesktopNotifier> notifier)
    : notifier_(std::move(notifier)) {}

DueNotificationSystem::~DueNotificationSystem() = default;

void DueNotificationSystem::afterUpdate() {
  // Fire times are the device's wall clock, as a phone keeps them.
  LocalNotificationService::shared().deliverDue(
      std::chrono::system_clock::now(), [this](const LocalNotification& due) { notifier_->show(due.title, due.text); });
}

}  // namespace carom
