#pragma once

#include <memory>

#include "platform/core/EngineSystem.h"

namespace carom {

class DesktopNotifier;

// Shows the game's local notifications on the desktop when their time comes, while the game runs.
class DueNotificationSystem : public EngineSystem {
 public:
  explicit DueNotificationSystem(std::unique_ptr<DesktopNotifier> notifier);
  ~DueNotificationSystem() override;

  void afterUpdate() override;

 private:
  std::unique_ptr<DesktopNotifier> notifier_;
};

}  // namespace carom
